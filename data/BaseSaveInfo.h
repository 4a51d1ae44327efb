// BaseSaveInfo: the base of every saved record (PlayerData, WorldData, SkinInfo).
//
// A record is a plain struct whose fields are listed once, by their stored names and in
// declaration order, by a static Fields(self, visitor) function; saving and merging are built on
// that list (SaveCodec.h), so every field is written by name and read back by name.
//
// Plain construction applies no defaults (numbers 0, flags false, lists empty, maps absent);
// InitDefault sets the record's defaults. Fill merges a stored record (its JSON) over the
// receiver's defaults:
//   1. the receiver's InitDefault runs;
//   2. with no stored record, stop;
//   3. each field is looked up by name in the stored record:
//      - a number or flag the stored record lacks reads as 0 / false (it was stored without it);
//      - a missing, null or empty list keeps the receiver's list; a list of records merges
//        element by element (each element filled from the stored one, extra stored elements
//        appended as new records); a list of plain values is taken whole;
//      - a nested record is filled from the stored one (recursively: defaults first);
//      - a map or any other value is taken as stored; a missing or null map keeps the receiver's.
//   Stored fields the record does not have are ignored. A stored value of the wrong type is
//   reported (record, field) and the receiver keeps its default for that field.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

class BaseSaveInfo {
  public:
    virtual ~BaseSaveInfo() = default;
    // Sets every field to its default. The base throws "BaseSaveInfo.InitDefault Not impl!":
    // every saved record type defines its own.
    virtual void InitDefault();

  protected:
    BaseSaveInfo() = default;
    BaseSaveInfo(const BaseSaveInfo&) = default;
    BaseSaveInfo& operator=(const BaseSaveInfo&) = default;
};

// The saving and merging operations of a record type T (derived from this template).
template <class T>
class SaveInfo : public BaseSaveInfo {
  public:
    // Merges `stored` (a JSON object, or null / nullptr for no stored record) over the defaults.
    void Fill(const nlohmann::json* stored);
    void Fill(const nlohmann::json& stored) { Fill(&stored); }
    // The record as the save store keeps it: one JSON object, every field by name.
    nlohmann::json ToJson() const;
    // The same record as the text the store keeps: ToJson() written out (keys in order, no
    // spaces), each float as the shortest decimal that reads back as it, written at once.
    std::string ToJsonText() const;
};
