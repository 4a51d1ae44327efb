/*
 * Turns a JSON document into compact bytes and back, and keeps those bytes in files tied to their
 * source. Writing stamps the JSON file's path, size and time ahead of the value; reading takes a
 * fresh stamp of the same file and decodes only if the two agree. Each failure on the reading side
 * ends in nullopt, so a caller needs just one fallback. The Put functions and Reader mirror each
 * other, so a layout change must be made in both.
 */
#include "engine/scene/ObjectBinary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace eng::objectbinary {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kMagic = "MUNCHOBJ";
// Decode refuses any other value, so a new number for a changed layout sends existing binaries
// back to their JSON.
constexpr char kVersion = 1;
// Bounds the recursion of Reader::Value, so that damaged bytes cannot nest without end. The root
// is depth 0 and depth 256 is still read.
constexpr int kMaxDepth = 256;

// These numbers are stored in the files: reordering them or inserting one in the middle changes
// what existing binaries mean.
enum Tag : unsigned char {
    kNull,
    kFalse,
    kTrue,
    kUnsigned,
    kInteger,
    kFloat,
    kText,
    kList,
    kObject,
};

// Writes seven bits per byte, lowest first, with the high bit set while more follow. 300 becomes
// 0xAC 0x02: the low bits 0x2C with the flag, then 2.
void PutVar(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += char((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += char(v);
}

void PutText(std::string& out, std::string_view s) {
    PutVar(out, s.size());
    out.append(s);
}

void PutValue(std::string& out, const Json& v) {
    switch (v.type()) {
        case Json::value_t::boolean:
            out += char(v.get<bool>() ? kTrue : kFalse);
            break;
        case Json::value_t::number_unsigned:
            out += char(kUnsigned);
            PutVar(out, v.get<uint64_t>());
            break;
        case Json::value_t::number_integer: {
            out += char(kInteger);
            const int64_t i = v.get<int64_t>();
            // -3 is stored as 5 and 3 as 6, so small negative numbers also fit in one byte.
            PutVar(out, (uint64_t(i) << 1) ^ uint64_t(i >> 63));  // zig-zag: small either way
            break;
        }
        case Json::value_t::number_float: {
            out += char(kFloat);
            const double d = v.get<double>();
            char bytes[8];
            std::memcpy(bytes, &d, 8);
            // The eight bytes go out in the machine's own order and are copied back the same way,
            // so the number returns bit for bit.
            out.append(bytes, 8);
            break;
        }
        case Json::value_t::string:
            out += char(kText);
            PutText(out, v.get_ref<const std::string&>());
            break;
        case Json::value_t::array:
            out += char(kList);
            PutVar(out, v.size());
            for (const Json& e : v) PutValue(out, e);
            break;
        case Json::value_t::object:
            // In the map's (sorted) order, so that reading appends at the end of the map.
            out += char(kObject);
            PutVar(out, v.size());
            for (auto it = v.begin(); it != v.end(); ++it) {
                PutText(out, it.key());
                PutValue(out, it.value());
            }
            break;
        default:  // null, and the binary and discarded kinds no object file holds
            out += char(kNull);
            break;
    }
}

// Bounds-checked reading: a damaged file gives nullopt, never a read past its end.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool Var(uint64_t& v) {
        v = 0;
        // Shifts run 0, 7, ... 63, so a number has at most ten bytes; a tenth that still has its
        // high bit set is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_++);
            v |= uint64_t(c & 0x7F) << shift;
            if (!(c & 0x80)) return true;
        }
        return false;
    }
    bool Text(std::string_view& s) {
        uint64_t n = 0;
        // Compares the length with the bytes left instead of moving the pointer first, since a
        // huge length could carry it past the buffer.
        if (!Var(n) || n > uint64_t(end_ - p_)) return false;
        // A view into the input bytes, valid only while they live; values and keys are copied out
        // of it.
        s = std::string_view(p_, size_t(n));
        p_ += n;
        return true;
    }
    bool Value(Json& out, int depth) {
        if (p_ == end_ || depth > kMaxDepth) return false;
        const auto tag = static_cast<unsigned char>(*p_++);
        uint64_t n = 0;
        std::string_view s;
        switch (tag) {
            case kNull:
                out = nullptr;
                return true;
            case kFalse:
            case kTrue:
                out = tag == kTrue;
                return true;
            case kUnsigned:
                if (!Var(n)) return false;
                out = n;
                return true;
            case kInteger:
                if (!Var(n)) return false;
                // Undoes the zig-zag: for 5, n >> 1 is 2 and the low bit gives all ones, so the
                // result is -3.
                out = int64_t((n >> 1) ^ (~(n & 1) + 1));
                return true;
            case kFloat: {
                if (end_ - p_ < 8) return false;
                double d;
                std::memcpy(&d, p_, 8);
                p_ += 8;
                out = d;
                return true;
            }
            case kText:
                if (!Text(s)) return false;
                out = std::string(s);
                return true;
            case kList: {
                if (!Var(n) || n > uint64_t(end_ - p_)) return false;  // a byte per element
                out = Json::array();
                auto& list = out.get_ref<Json::array_t&>();
                // The check above limits this to the number of bytes left, so a damaged count
                // cannot ask for an enormous list.
                list.resize(size_t(n));
                for (Json& e : list)
                    if (!Value(e, depth + 1)) return false;
                return true;
            }
            case kObject: {
                if (!Var(n) || n > uint64_t(end_ - p_)) return false;
                out = Json::object();
                auto& map = out.get_ref<Json::object_t&>();
                for (uint64_t i = 0; i < n; ++i) {
                    if (!Text(s)) return false;
                    // With sorted keys the hint at the end is right each time, which spares a
                    // search per key. A key already present inserts nothing, so the size check
                    // below notices it.
                    auto it = map.emplace_hint(map.end(), std::string(s), Json());
                    if (!Value(it->second, depth + 1)) return false;
                }
                return map.size() == n;  // a repeated key is damage
            }
            default:
                return false;
        }
    }
    bool AtEnd() const { return p_ == end_; }

  private:
    const char* p_;
    const char* end_;
};

// Works on the text of the path, without resolving links. If no absolute path can be made, the
// path is normalised as given.
std::string Normalised(const fs::path& file) {
    std::error_code ec;
    fs::path abs = fs::absolute(file, ec);
    return (ec ? file : abs).lexically_normal().generic_string();
}

}  // namespace

std::optional<SourceStamp> StampOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    SourceStamp s;
    s.path = Normalised(file);
    s.size = uint64_t(st.st_size);
    // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
    s.modified = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

fs::path BinaryFileFor(const fs::path& objectsDir, const fs::path& contentDir,
                       const fs::path& jsonFile) {
    if (objectsDir.empty() || contentDir.empty()) return {};
    fs::path rel = jsonFile.lexically_relative(contentDir);
    // A relative path starting with ".." leads out of the content folder, as "../other/a.json"
    // does.
    if (rel.empty() || rel.native().starts_with("..")) return {};
    return (objectsDir / rel).replace_extension(".bin");
}

std::string Encode(const Json& doc, const SourceStamp& stamp) {
    std::string out(kMagic);
    out += kVersion;
    PutText(out, stamp.path);
    PutVar(out, stamp.size);
    PutVar(out, uint64_t(stamp.modified));
    PutValue(out, doc);
    return out;
}

std::optional<Json> Decode(std::string_view bytes, const SourceStamp& expected) {
    // The size is tested before the version byte is indexed, since the magic alone is not enough.
    if (!bytes.starts_with(kMagic) || bytes.size() <= kMagic.size() ||
        bytes[kMagic.size()] != kVersion)
        return std::nullopt;
    Reader r(bytes.substr(kMagic.size() + 1));
    std::string_view path;
    uint64_t size = 0, modified = 0;
    if (!r.Text(path) || !r.Var(size) || !r.Var(modified)) return std::nullopt;
    // Compared before the value is decoded, so a stale binary costs no more than reading its
    // header.
    if (path != expected.path || size != expected.size || int64_t(modified) != expected.modified)
        return std::nullopt;
    Json doc;
    // Bytes left over after the value count as damage, like a value cut short.
    if (!r.Value(doc, 0) || !r.AtEnd()) return std::nullopt;
    return doc;
}

std::optional<Json> ReadUpToDate(const fs::path& binaryFile, const fs::path& jsonFile) {
    if (binaryFile.empty()) return std::nullopt;
    const int fd = ::open(binaryFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        // One read may return fewer bytes than asked for. An error or an early end leaves `got`
        // short, and the file is then refused.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += size_t(n);
        }
        ok = got == bytes.size();
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    std::optional<SourceStamp> stamp = StampOf(jsonFile);
    if (!stamp) return std::nullopt;
    return Decode(bytes, *stamp);
}

bool Write(const fs::path& binaryFile, const fs::path& jsonFile, const Json& doc,
           std::string& error) {
    std::optional<SourceStamp> stamp = StampOf(jsonFile);
    if (!stamp) {
        error = jsonFile.generic_string() + ": cannot be read";
        return false;
    }
    std::error_code ec;
    // A failure here is not looked at: the write below then fails and reports it.
    fs::create_directories(binaryFile.parent_path(), ec);
    const fs::path temp = binaryFile.string() + ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = Encode(doc, *stamp);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) {
            error = temp.generic_string() + ": cannot be written";
            return false;
        }
    }
    // The rename replaces an existing binary in one step, so a reader opens either the old file or
    // the complete new one.
    fs::rename(temp, binaryFile, ec);
    if (ec) {
        error = binaryFile.generic_string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace eng::objectbinary
