// Web: HTTP(S) requests through libcurl (loaded at run time, by the first request that needs it)
// and file requests.
//
//   auto req = engine.web().Get(url, 5.0, {}, [](const eng::WebRequest& r) { ... });
//   co_await eng::WaitUntil([&] { return req->isDone(); });   // inside a routine
//   eng::WebRequestOptions request;  request.url = dateUrl;  request.timeoutSeconds = 3;
//   eng::WebResponse date = engine.web().Send(request);          // synchronous
//
// Asynchronous requests run on worker threads; their completion is delivered on the main
// thread in stage 2 of a frame (Pump): isDone() becomes true and then the callback runs, in the
// order the requests were started. Which frame:
//   - deterministic engine (headless): a request started during frame N (after its stage 2, or
//     before the first frame) completes in stage 2 of frame N + 1. That Pump waits for it, so a
//     scripted run sees every result in the same frame whatever the network's speed; a routine
//     waiting on isDone() resumes in the routine stage of frame N + 1.
//   - real-time engine (window): Pump delivers the requests that have finished by then; the
//     others are looked at again in the next frame.
// A callback runs at most once and may start new requests (they complete in a later frame). It
// must guard anything it touches that may be gone (Ref<T>). An exception that escapes a callback
// is logged (its message only) and the other deliveries go on. Requests still running when the Web
// is destroyed are aborted and their callbacks never run. A request without a time-out to a
// server that never answers never completes; in a deterministic engine it holds that frame.
// Get, Start, Pump and the handles belong to the main thread; Send may run on any thread.
//
// Every request: certificate validation on (there is no way to turn it off); only http, https
// and file URLs (redirects only to http and https); redirects followed for GET (at most 5); a
// response body larger than maxResponseBytes (16 MB by default) fails cleanly; a method, header
// name or header value that could break the request's framing (CR, LF, NUL, or a method that is
// not a token) is refused before anything is sent. Nothing here logs but escaped callback
// exceptions: callers log what they need, and never the header values (Authorization carries a
// secret).
//
// File URLs: "file:///abs/path" reads that file; "file://relative/path" (no third slash) is read
// relative to the content folder, so settings can name bundled files without machine paths. A
// file that is read answers status 200 with the headers Content-Length, Accept-ranges and
// Last-Modified; a missing file is a connection error. Reading a file needs no libcurl.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {

enum class WebError {
    None,
    Connection,  // no (complete) response: DNS, refused, time-out, TLS, too large, aborted, file
    Protocol,    // an HTTP response with status >= 400 (its body and headers are kept)
};

struct WebHeader {
    std::string name, value;
    bool operator==(const WebHeader&) const = default;
};

struct WebRequestOptions {
    std::string method = "GET";
    std::string url;
    std::vector<WebHeader> headers;
    std::string body;
    // The whole transfer's time limit in seconds; 0 or less: none of its own.
    double timeoutSeconds = 0;
    size_t maxResponseBytes = size_t(16) << 20;
};

struct WebResponse {
    long status = 0;                 // HTTP status (200 for a file read); 0 with a connection error
    std::string reason;              // the status line's reason phrase, if the server sent one
    std::vector<WebHeader> headers;  // of the final response, in order, duplicates kept
    std::string body;                // empty with a connection error
    WebError error = WebError::None;
    std::string errorText;  // what went wrong, for the log; empty when error is None

    bool ok() const { return error == WebError::None; }
    // The first header of that name (compared without case), or nullptr.
    const std::string* Header(std::string_view name) const;
    // Every header of that name, in order.
    std::vector<std::string> HeaderValues(std::string_view name) const;
};

// The handle of an asynchronous request. Read it on the main thread only.
class WebRequest {
  public:
    // True from the stage-2 delivery on (see above); result() is then final.
    bool isDone() const { return done_; }
    const WebResponse& result() const { return response_; }
    const std::string& url() const { return url_; }
    // Stops the request: its callback will not run. It still completes (error Connection,
    // "aborted") unless it had already finished.
    void Abort();

    struct State;  // shared with the worker that runs the transfer

  private:
    friend class Web;
    std::shared_ptr<State> state_;
    std::function<void(const WebRequest&)> callback_;
    std::string url_;
    WebResponse response_;
    bool done_ = false;
    bool aborted_ = false;
};

class Web {
  public:
    using Callback = std::function<void(const WebRequest&)>;

    // `deterministic`: see the frame rule above. `contentDir`: the base of relative file URLs.
    explicit Web(bool deterministic, std::filesystem::path contentDir = {});
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    // An asynchronous GET with a time-out in seconds.
    std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds,
                                    std::vector<WebHeader> headers = {}, Callback onDone = {});
    // An asynchronous request of any method.
    std::shared_ptr<WebRequest> Start(WebRequestOptions request, Callback onDone = {});
    // A synchronous request on the calling thread; returns when it has finished or timed out.
    // May be called from any thread.
    WebResponse Send(const WebRequestOptions& request) const;

    // Stage 2 of the frame: delivers finished requests (see above).
    void Pump();
    // Requests started and not yet delivered.
    size_t pending() const { return pending_.size(); }
    bool deterministic() const { return deterministic_; }

  private:
    struct Workers;
    void Deliver(WebRequest& r);
    bool deterministic_;
    std::filesystem::path contentDir_;
    std::unique_ptr<Workers> workers_;
    std::vector<std::shared_ptr<WebRequest>> pending_;  // in start order
};

}  // namespace eng
