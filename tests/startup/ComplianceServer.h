// A loopback HTTP server standing in for the compliance module's remote side: the status file,
// the holiday list, the identity API and the date server. Each path answers what the test set
// for it (status, body, headers); every request is recorded.
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace compliance_test {

// Runs an HTTP server on a background thread and lets a test set its reply for each path. Set,
// Remove and SetDate edit the answers_ map; the handler looks the request path up there and
// appends a Recorded entry to requests_, which Requests and Count read back. Both containers are
// shared between the test and the server's threads, so each access to them takes mutex_. The
// constructor returns only once the server is running, so a Url can be requested right away.
struct Answer {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    Answer(int status = 200, std::string body = "", Headers headers = {}, int delayMs = 0)
        : status(status), body(std::move(body)), headers(std::move(headers)), delayMs(delayMs) {}
    int status;
    std::string body;
    Headers headers;
    int delayMs;  // the answer waits this long
};

struct Recorded {
    std::string method, path, body;
    std::map<std::string, std::string> headers;
};

class ComplianceServer {
  public:
    static constexpr const char* kStatusPath = "/qvrt_state_7723_1.0.0.json";
    static constexpr const char* kFestivalPath = "/qvrt_festivals.json";
    static constexpr const char* kApiPath = "/v1/tools/person/idcard";
    static constexpr const char* kDatePath = "/date";

    ComplianceServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                // The lock covers recording and lookup only. The answer is copied out so that the
                // delay below runs unlocked; otherwise one slow answer would block other requests
                // and the test's own Set and Count calls.
                std::lock_guard<std::mutex> lock(mutex_);
                Recorded r{req.method, req.path, req.body, {}};
                for (const auto& [k, v] : req.headers) r.headers[k] = v;
                requests_.push_back(std::move(r));
                auto it = answers_.find(req.path);
                // The request is already recorded here, so Count includes requests for a path that
                // has no answer.
                if (it == answers_.end()) {
                    res.status = 404;
                    return;
                }
                a = it->second;
            }
            if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
            res.status = a.status;
            for (const auto& [k, v] : a.headers) res.set_header(k, v);
            res.set_content(a.body, "application/json");
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        // The system picks a free port. Binding comes before the thread starts, so port_ is final
        // before Url or the server thread can read it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ComplianceServer() {
        server_.stop();
        // stop makes listen_after_bind return. The join must follow, because destroying a joinable
        // std::thread ends the process.
        thread_.join();
    }
    ComplianceServer(const ComplianceServer&) = delete;
    ComplianceServer& operator=(const ComplianceServer&) = delete;

    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void Set(const std::string& path, Answer a) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = std::move(a);
    }
    void Remove(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.erase(path);
    }
    // A date server answer with this Date header (none when empty).
    void SetDate(const std::string& date) {
        // The default answer is status 200 with no headers, so an empty date still gives a
        // successful reply.
        Answer a;
        if (!date.empty()) a.headers = {{"Date", date}};
        Set(kDatePath, a);
    }
    std::vector<Recorded> Requests(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Recorded> out;
        for (const auto& r : requests_)
            if (r.path == path) out.push_back(r);
        return out;
    }
    size_t Count(const std::string& path) const { return Requests(path).size(); }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Recorded> requests_;
};

}  // namespace compliance_test
