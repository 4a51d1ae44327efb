// Prefs: the platform preferences (small integers and texts by key, such as "FirstPlay"), kept
// in the save store's prefs table.
//
// Every setter writes through to the store at once; there is nothing to flush. The values are
// also held in memory (read once at construction), so a value whose write failed (reported by
// the store, and by the setter's false result) still reads back for the rest of the run.
// Values are never logged: some are personal data. Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/storage/SaveStore.h"

namespace eng {

class Prefs {
  public:
    explicit Prefs(SaveStore& store);

    // The integer stored under `key`; `def` when absent, stored as a text, or outside int.
    int GetInt(const std::string& key, int def = 0) const;
    bool SetInt(const std::string& key, int value);
    // The text stored under `key`; `def` when absent or stored as an integer.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return values_.contains(key); }
    bool DeleteKey(const std::string& key);

  private:
    SaveStore& store_;
    std::map<std::string, PrefValue> values_;
};

}  // namespace eng
