// The compact binary form of object-tree files (scenes, panel layouts, prefabs; SceneFile.h)
// and of the other JSON documents read at start (animators, materials, localization, ...),
// written at build time from the JSON, which stays the source (tools/CompileObjects.cpp): the
// document in a form that is read several times faster than its text, with no number or escape
// to parse.
//
//   <assets>/objects/scenes/S1.bin         from content/scenes/S1.json
//   <assets>/objects/ui/MainPanel.bin      from content/ui/MainPanel.json
//
// A binary names the JSON it was made from (its absolute path) and that file's size and
// modification time. It is used only while they still match: a JSON edited after the build is
// read as JSON. Only files that passed the format's checks are written, so a malformed file is
// always read, and reported, from its JSON (file, object path and field, as before).
//
// Layout: the magic "MUNCHOBJ", a version byte, the stamp (path, size, time), then one value:
// a type byte (null, false, true, unsigned, integer, float, text, list, object) and its payload,
// numbers as variable-length integers or the double's eight bytes, texts and keys by length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng::objectbinary {

using Json = nlohmann::json;

// What a binary says about the JSON it was made from.
struct SourceStamp {
    std::string path;  // absolute, normalised
    uint64_t size = 0;
    int64_t modified = 0;  // the file's modification time, in its clock's ticks
    bool operator==(const SourceStamp&) const = default;
};

// The stamp of a file as it is now; nullopt when it cannot be looked at.
std::optional<SourceStamp> StampOf(const std::filesystem::path& file);

// The binary file of `jsonFile` (below `contentDir`) in `objectsDir`: the same relative path
// with ".bin". Empty when either folder is empty or the file is not below the content folder.
std::filesystem::path BinaryFileFor(const std::filesystem::path& objectsDir,
                                    const std::filesystem::path& contentDir,
                                    const std::filesystem::path& jsonFile);

std::string Encode(const Json& doc, const SourceStamp& stamp);

// The document, when `bytes` is a well-formed binary made from a file with stamp `expected`.
std::optional<Json> Decode(std::string_view bytes, const SourceStamp& expected);

// Reads the binary of `jsonFile` (BinaryFileFor), nullopt when there is none or it does not match
// the JSON as it is now. Never logs: the caller then reads the JSON.
std::optional<Json> ReadUpToDate(const std::filesystem::path& binaryFile,
                                 const std::filesystem::path& jsonFile);

// Writes `doc` as the binary of `jsonFile` through a temporary file and a rename. False (with
// `error` set) when it cannot.
bool Write(const std::filesystem::path& binaryFile, const std::filesystem::path& jsonFile,
           const Json& doc, std::string& error);

}  // namespace eng::objectbinary
