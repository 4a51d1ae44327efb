#include "data/DataContral.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameTools.h"
#include "core/ToolManager.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "data/ResourcesConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Web.h"
#include "engine/scene/Localization.h"
#include "engine/storage/SaveStore.h"

std::unique_ptr<PlayerData> DataContral::playerData;
std::unique_ptr<PlayerModel> DataContral::Player;
std::unique_ptr<ResourcesConfig> DataContral::Config;
std::unique_ptr<GameConfigurations> DataContral::ExcleData;

namespace {

// Keys whose stored record could not be read in this run: they are not written over.
std::set<std::string>& KeysKeptStored() {
    static std::set<std::string> keys;
    return keys;
}

// ReadAhead's work: the file's bytes and the tables decoded from them (null when they are not a
// configuration).
struct TablesAhead {
    std::string bytes;
    std::unique_ptr<GameConfigurations> tables;
};
std::future<TablesAhead>& Ahead() {
    static std::future<TablesAhead> ahead;
    return ahead;
}

// The model reads the record, so it goes first.
void ReleaseAll() {
    KeysKeptStored().clear();
    if (Ahead().valid()) Ahead().get();
    DataContral::Player.reset();
    DataContral::playerData.reset();
    DataContral::Config.reset();
    DataContral::ExcleData.reset();
}

// Seconds the configuration request may take (a local file; a device reads its package).
constexpr double kConfigTimeout = 30;

// A file path as the path part of a file:// URL: bytes outside the unreserved set are
// percent-encoded, so spaces and other characters in folder names survive.
std::string UrlPath(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// True when the message has a row in any of its tables (every field of GameConfigurations is a
// table; DataContralTest checks that there are the nine named here). Asked through the tables'
// sizes: reflection would build the descriptors of every message type first, at start.
bool HoldsAnyTable(const GameConfigurations& t) {
    return t.m_aidata_size() || t.m_ainamedata_size() || t.m_conveyordata_size() ||
           t.m_highttaskdata_size() || t.m_newitemdata_size() || t.m_offlinedata_size() ||
           t.m_orderdata_size() || t.m_otheraidata_size() || t.m_uppowerdata_size();
}

// The tables decoded from `body`: the ones read ahead when they came from the same bytes.
std::unique_ptr<GameConfigurations> Decode(const std::string& body) {
    if (Ahead().valid()) {
        TablesAhead ahead = Ahead().get();
        if (ahead.bytes == body) return std::move(ahead.tables);
    }
    auto tables = std::make_unique<GameConfigurations>();
    if (!tables->ParseFromString(body)) return nullptr;
    return tables;
}

// The asynchronous part of LoadData, owned by the ToolManager.
eng::Routine ILoadConfig(std::string url, std::function<void()> finished) {
    eng::Log::Debug("GameConfigurations.bin: requesting ", url);
    std::shared_ptr<eng::WebRequest> req = eng::Engine::Current().web().Get(url, kConfigTimeout);
    // A named awaiter capturing a plain pointer (`req` keeps the request alive): GCC 12 can
    // destroy the temporaries of a co_await expression twice, which would release a captured
    // shared_ptr one time too many.
    eng::WebRequest* pending = req.get();
    eng::WaitUntil done([pending] { return pending->isDone(); });
    co_await done;
    const eng::WebResponse& r = req->result();
    if (!r.ok()) {
        eng::Log::Error("GameConfigurations.bin could not be read: ", r.errorText);
        co_return;
    }
    eng::Log::Debug("GameConfigurations.bin: read ", r.body.size(), " bytes");
    if (r.body.empty()) {
        // An empty file (or a folder in the file's place, which reads as nothing) decodes as a
        // message without a single table: the game would start with nothing to sell or eat.
        eng::Log::Error("GameConfigurations.bin could not be read: it is empty (", url, ")");
        co_return;
    }
    std::unique_ptr<GameConfigurations> tables = Decode(r.body);
    if (!tables) {
        eng::Log::Error("GameConfigurations.bin could not be decoded (", r.body.size(),
                        " bytes): not a GameConfigurations message");
        co_return;
    }
    if (!HoldsAnyTable(*tables)) {
        eng::Log::Error("GameConfigurations.bin could not be decoded (", r.body.size(),
                        " bytes): it holds none of the tables");
        co_return;
    }
    DataContral::ExcleData = std::move(tables);
    DataContral::playerData = DataContral::Load<PlayerData>();
    if (!eng::Engine::Current().saveStore().writable()) {
        // The store has logged why; the player is told once that this run's progress is not kept.
        DataContral::ToastCannotSave();
    }
    DataContral::Player = std::make_unique<PlayerModel>(*DataContral::playerData);
    if (finished) finished();
}

const bool kResetRegistered = [] {
    eng::Engine::AddStaticReset(ReleaseAll);
    return true;
}();

}  // namespace

void DataContral::ToastCannotSave() {
    GameTools::AndroidToast(eng::Engine::Current().localization().Get("save_CannotSave"));
}

template <class T>
std::unique_ptr<T> DataContral::Load() {
    eng::SaveStore& store = eng::Engine::Current().saveStore();
    const std::string key = T::kSaveKey;
    using Status = eng::SaveStore::ReadStatus;
    Status status;
    std::optional<nlohmann::json> stored = store.Read(key, status);
    if (stored && stored->is_object()) {
        auto record = std::make_unique<T>();
        record->Fill(*stored);
        return record;
    }
    auto record = std::make_unique<T>();
    record->InitDefault();
    if (status == Status::Failed) {
        // The record may still be there, whole: the defaults play in memory for this run and the
        // next start reads the store again.
        eng::Log::Error("Saved record ", key,
                        " could not be read; starting from defaults without saving over it");
        KeysKeptStored().insert(key);
        return record;
    }
    if (stored) {
        auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
        std::string aside = key + ".unreadable-" + std::to_string(secs);
        eng::Log::Error("Saved record ", key, " is not a record; kept aside as ", aside,
                        ", starting from defaults");
        store.Write(aside, *stored);
    } else if (status == Status::KeptAside) {
        // The store has kept the unreadable text in records_corrupt and said so in its one line.
        eng::Log::Debug("Saved record ", key, " could not be read; starting from defaults");
    }
    Save(*record);
    return record;
}

template <class T>
bool DataContral::Save(const T& record) {
    if (KeysKeptStored().contains(T::kSaveKey)) {
        eng::Log::Debug("Saved record ", T::kSaveKey, " was not read in this run; not saved over");
        return false;
    }
    return eng::Engine::Current().saveStore().WriteText(T::kSaveKey, record.ToJsonText());
}

template std::unique_ptr<PlayerData> DataContral::Load<PlayerData>();
template bool DataContral::Save<PlayerData>(const PlayerData&);

void DataContral::SaveData() {
    if (playerData) Save(*playerData);
}

WorldData& DataContral::CurrentWorld() {
    return playerData->CurrentWorld();
}

std::string DataContral::ItemName(int index) {
    if (!ExcleData || index < 0 || index >= ExcleData->m_newitemdata_size()) {
        eng::Log::Error("DataContral.ItemName: no food item ", index);
        return "";
    }
    return eng::Engine::Current().localization().Get("Item/" +
                                                     ExcleData->m_newitemdata(index).id());
}

std::string DataContral::GetStreamingAssetsPath() {
    return eng::Engine::Current().settings().GetString("assets_dir");
}

std::string DataContral::ConfigurationAddress() {
    std::string dir = GetStreamingAssetsPath();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return "file://" + UrlPath(dir + "/GameConfigurations.bin");
}

void DataContral::ReadAhead() {
    if (Ahead().valid()) Ahead().get();  // an earlier one that was not taken
    std::string dir = GetStreamingAssetsPath();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    Ahead() = std::async(eng::Engine::Current().platform().launch(),
                         [file = std::filesystem::path(dir) / "GameConfigurations.bin"] {
                             TablesAhead out;
                             std::ifstream in(file, std::ios::binary);
                             if (!in) return out;
                             std::ostringstream text;
                             text << in.rdbuf();
                             out.bytes = std::move(text).str();
                             auto tables = std::make_unique<GameConfigurations>();
                             if (tables->ParseFromString(out.bytes)) out.tables = std::move(tables);
                             return out;
                         });
}

void DataContral::LoadData(std::function<void()> finished) {
    Config = ResourcesConfig::Load("Config/ResourcesConfig");
    ToolManager::inst()->StartCoroutine(ILoadConfig(ConfigurationAddress(), std::move(finished)));
}
