// Web requests against a loopback HTTP server started by the test, and file URLs: statuses and
// error kinds, time-outs, refused connections, headers in order, size caps, unsafe requests,
// and the frame in which an asynchronous request completes.
#include "engine/net/Web.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/storage/TempDir.h"

namespace {

using eng::WebError;
using eng::WebHeader;
using eng::WebRequestOptions;
using eng::WebResponse;

// Holds an httplib server whose accept loop runs on `thread_` while handlers run on httplib's own
// worker threads, so the only state they share with the test, `release_`, is guarded by `mutex_`.
// The constructor returns only once the server accepts requests, and `Url` builds addresses from
// the port the system chose.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "yes");
            res.set_content("hello", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Stays unanswered until `Release` is called or 10 s pass. The predicate is checked before
        // waiting, so a release that came earlier is not missed, and the limit keeps a forgotten
        // release from blocking for ever.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // 150 ms is about nine frames of 1/60 s (16.7 ms each), so an engine that completes this
        // request in the next tick must have waited for it.
        server_.Get("/delayed", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content("delayed", "text/plain");
        });
        // httplib's `set_header` adds an entry instead of replacing one, so the response carries
        // two Date lines in this order.
        server_.Get("/dates", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Tue, 15 Nov 1994 08:12:31 GMT");
            res.set_header("Date", "Wed, 16 Nov 1994 09:00:00 GMT");
            res.set_content("", "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ok");
        });
        // Each answer points back to itself, so only a redirect limit or a time-out in the client
        // can end the request.
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        // Chunked transfer sends no Content-Length, so a client learns the size only while
        // reading. The four blocks of 1024 bytes give the same 4096 bytes as "/big", which does
        // announce its length.
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string block(1024, 'y');
                for (int i = 0; i < 4; ++i) sink.write(block.data(), block.size());
                sink.done();
                return true;
            });
        });
        // Reports the request as the server parsed it. A header that was not sent comes back as an
        // empty string, because `get_header_value` returns that by default.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            nlohmann::json headers = nlohmann::json::object();
            for (const char* name : {"Authorization", "X-Ca-Nonce", "Content-Type"})
                headers[name] = req.get_header_value(name);
            res.set_content(
                nlohmann::json{{"method", req.method}, {"headers", headers}, {"body", req.body}}
                    .dump(),
                "application/json");
        };
        server_.Post("/v1/tools/person/idcard", echo);
        server_.Put("/echo", echo);
        // Binding happens before the thread starts, so `port_` is already final when `Url` reads
        // it and the two threads never contend for it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The loop that follows waits until the server runs. Without it, a very short test could
        // reach `stop` in the destructor before listening had begun, and `join` might then never
        // return.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: `Release` first frees any handler still waiting in "/slow", since the
    // listening thread finishes only after its workers do. Then `stop` ends the loop, and `join`
    // must come before the members used by that thread are destroyed.
    ~LoopbackServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Lets the handlers of "/slow" answer.
    void Release() {
        // Setting the flag under the lock closes the gap between a handler's check of the
        // predicate and its going to sleep, where the notification would otherwise be lost.
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    // Never reset, so after one `Release` any later "/slow" request on this server is answered at
    // once.
    bool release_ = false;
};

// A loopback port with nothing listening on it.
int ClosedPort() {
    // The address is zeroed, so the port is 0 and `bind` lets the system pick a free one, which
    // `getsockname` then reads back. `listen` is never called and the socket is closed again, so a
    // connection to that port is refused.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
}

// Each test gets its own server, folder and `Web`. Member order counts: `web` takes the path of
// `content`, so it is built after it, and it is destroyed first, while the folder and the server
// still exist.
class WebTest : public ::testing::Test {
  protected:
    LoopbackServer server;
    test::TempDir content;
    // With `true`, one `Pump` completes the requests started before it, as the tests below rely
    // on; with `false` it delivers only those that have already finished.
    eng::Web web{true, content.path()};
    WebResponse Get(const std::string& url, double timeout = 5) {
        return web.Send(Options("GET", url, {}, timeout));
    }
    static WebRequestOptions Options(std::string method, std::string url,
                                  std::vector<WebHeader> headers = {}, double timeout = 5) {
        WebRequestOptions s;
        s.method = std::move(method);
        s.url = std::move(url);
        s.headers = std::move(headers);
        s.timeoutSeconds = timeout;
        return s;
    }
};

TEST_F(WebTest, StatusBodyAndErrorKind) {
    content.Write("AdsTime.json", R"({"ivTime": 20})");
    std::filesystem::create_directories(content / "remote");
    content.Write("remote/名字 with space.json", "[1]");
    struct Case {
        const char* name;
        std::string url;
        long status;
        WebError error;
        std::string body;
    };
    // A protocol error still carries the server's status and body, while a connection error leaves
    // status 0 and an empty body. The two redirect rows show that a redirect can fail in itself,
    // although "/ok" behind "/redirect" is reached.
    const Case cases[] = {
        {"200", server.Url("/ok"), 200, WebError::None, "hello"},
        {"404 keeps its body", server.Url("/missing"), 404, WebError::Protocol, "not here"},
        {"redirect followed", server.Url("/redirect"), 200, WebError::None, "hello"},
        {"endless redirects", server.Url("/loop"), 0, WebError::Connection, ""},
        {"redirect to a file", server.Url("/to-file"), 0, WebError::Connection, ""},
        {"refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 0,
         WebError::Connection, ""},
        {"absolute file", "file://" + (content / "AdsTime.json").string(), 200, WebError::None,
         R"({"ivTime": 20})"},
        {"content file", "file://AdsTime.json", 200, WebError::None, R"({"ivTime": 20})"},
        {"unencoded space", "file://remote/名字 with space.json", 0, WebError::Connection, ""},
        {"missing file", "file://nothing.json", 0, WebError::Connection, ""},
        {"other scheme", "ftp://127.0.0.1/x", 0, WebError::Connection, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebResponse r = Get(c.url);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.error, c.error) << r.errorText;
        EXPECT_EQ(r.body, c.body);
        // An error text is present exactly when there is an error, so the 404 row needs one too,
        // despite its complete response.
        EXPECT_EQ(r.errorText.empty(), c.error == WebError::None);
    }
    WebResponse ok = Get(server.Url("/ok"));
    // The server sent "X-Test"; finding it as "x-test" shows that header lookup ignores case.
    ASSERT_NE(ok.Header("x-test"), nullptr);
    EXPECT_EQ(*ok.Header("x-test"), "yes");
    EXPECT_EQ(ok.reason, "OK");
    // The same file that failed above with a raw space is found once its name is percent-encoded:
    // the escapes are the UTF-8 bytes of the two characters, and %20 is the space.
    EXPECT_EQ(Get("file://remote/%E5%90%8D%E5%AD%97%20with%20space.json").body, "[1]");
}

// File URLs are read without libcurl and answer what libcurl answered for them: the body, its
// three headers, the same error kinds and texts; the forms it is not sure of still go to libcurl.
TEST_F(WebTest, FileUrlsAnswerWhatLibcurlAnswered) {
    // This text is 14 bytes long, which is the "14" expected as Content-Length below, and the
    // reason why a cap of 13 fails while a cap of 14 passes.
    const std::string text = R"({"ivTime": 20})";
    const std::filesystem::path file = content.Write("AdsTime.json", text);
    content.Write("empty.json", "");
    content.Write("a b.json", "[2]");
    std::filesystem::create_directories(content / "folder");
    const std::string abs = "file://" + file.string();
    const std::string dir = "file://" + content.path().string();
    struct Case {
        const char* name;
        std::string method, url;
        size_t maxBytes;
        long status;
        WebError error;
        std::string body, contentLength, errorText;
    };
    // 16 shifted left by 20 is 16777216 bytes, far above any file here, so only the two rows with
    // their own cap test the limit.
    const size_t cap = size_t(16) << 20;
    const WebError none = WebError::None, conn = WebError::Connection;
    // A HEAD row has an empty body but still the length of the file. The texts for missing files
    // quote the path as it was written in the URL, with %20 left encoded, and a POST to a file URL
    // simply reads the file.
    const Case cases[] = {
        {"absolute", "GET", abs, cap, 200, none, text, "14", ""},
        {"localhost", "GET", "file://localhost" + file.string(), cap, 200, none, text, "14", ""},
        {"query and fragment", "GET", abs + "?v=2#top", cap, 200, none, text, "14", ""},
        {"content folder", "GET", "file://AdsTime.json", cap, 200, none, text, "14", ""},
        {"escaped name", "GET", dir + "/a%20b.json", cap, 200, none, "[2]", "3", ""},
        {"empty", "GET", dir + "/empty.json", cap, 200, none, "", "0", ""},
        {"head", "HEAD", abs, cap, 200, none, "", "14", ""},
        {"missing", "GET", dir + "/no%20thing.json", cap, 0, conn, "", "",
         "Couldn't read a file:// file: Couldn't open file " + content.path().string() +
             "/no%20thing.json"},
        {"missing, head", "HEAD", dir + "/none.json", cap, 0, conn, "", "",
         "Couldn't read a file:// file: Couldn't open file " + content.path().string() +
             "/none.json"},
        {"larger than the cap", "GET", abs, 13, 0, conn, "", "", "response larger than 13 bytes"},
        {"exactly the cap", "GET", abs, 14, 200, none, text, "14", ""},
        // Through libcurl as before.
        {"folder", "GET", dir + "/folder", cap, 200, none, "", "", ""},
        {"dot segments", "GET", dir + "/folder/../AdsTime.json", cap, 200, none, text, "14", ""},
        {"escaped NUL", "GET", dir + "/a%00.json", cap, 0, conn, "", "",
         "URL using bad/illegal format or missing URL"},
        {"post", "POST", abs, cap, 200, none, text, "14", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequestOptions request = Options(c.method, c.url);
        request.maxResponseBytes = c.maxBytes;
        WebResponse r = web.Send(request);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.error, c.error) << r.errorText;
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.errorText, c.errorText);
        // A file has no HTTP status line, so the reason stays empty even where the status is 200.
        EXPECT_TRUE(r.reason.empty());
        // Failed requests must bring no headers at all, and the checks after this point would have
        // nothing to look at.
        if (c.error != none) {
            EXPECT_TRUE(r.headers.empty());
            continue;
        }
        const std::string* length = r.Header("content-length");
        // An absent Content-Length is compared as an empty string; the folder row expects this,
        // while the empty file must report "0".
        EXPECT_EQ(length ? *length : "", c.contentLength);
        const std::string* modified = r.Header("Last-Modified");
        ASSERT_NE(modified, nullptr);
        EXPECT_EQ(modified->size(), 29u) << *modified;  // "Sat, 02 Jan 2027 04:48:10 GMT"
        EXPECT_TRUE(modified->ends_with(" GMT")) << *modified;
    }
    // The date is the file's modification time.
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::from_sys(
                  std::chrono::sys_days{std::chrono::November / 15 / 1994} + std::chrono::hours(8) +
                  std::chrono::minutes(12) + std::chrono::seconds(31)));
    // The URL is fetched again after the timestamp was changed, so the date has to come from the
    // file at each read. `from_sys` converts the calendar time because the file clock may count
    // from a different epoch than the system clock.
    EXPECT_EQ(*Get(abs).Header("Last-Modified"), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(Get(abs).HeaderValues("Accept-ranges"), std::vector<std::string>{"bytes"});
}

// A run that reads only files never loads libcurl (nor the two dozen libraries it brings).
TEST(WebFileTest, FileReadsDoNotLoadLibcurl) {
    // `RTLD_NOLOAD` returns a handle only if the library is already in the process and never loads
    // it, so the check does not disturb what it measures. A handle obtained this way still counts
    // as a reference and must be closed.
    if (void* loaded = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD)) {
        dlclose(loaded);
        GTEST_SKIP() << "an earlier test of this process loaded libcurl";
    }
    test::TempDir content;
    content.Write("a.json", "1");
    {
        eng::Engine engine{eng::EngineConfig{}};
        eng::Web web(true, content.path());
        auto req = web.Get("file://a.json", 5);
        web.Pump();
        ASSERT_TRUE(req->isDone());
        EXPECT_EQ(req->result().body, "1");
        // A read that fails is covered as well: reporting the missing file must not bring the
        // library in either.
        WebRequestOptions missing;
        missing.url = "file://none.json";
        EXPECT_EQ(web.Send(missing).error, WebError::Connection);
    }
    // Looked up after the engine and the `Web` are gone, so their shutdown is included in what
    // must not load the library.
    void* loaded = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(loaded, nullptr);
    if (loaded) dlclose(loaded);
}

// The handler holds its answer for up to 10 s while the client allows 0.3 s. The upper bound of 8
// s leaves room for a slow machine and still lies below the server's own limit.
TEST_F(WebTest, TimeOutIsAConnectionError) {
    auto start = std::chrono::steady_clock::now();
    WebResponse r = Get(server.Url("/slow"), 0.3);
    EXPECT_EQ(r.error, WebError::Connection);
    EXPECT_EQ(r.status, 0);
    // Leaving out the first letter lets the search match both "Timeout" and "timeout".
    EXPECT_NE(r.errorText.find("imeout"), std::string::npos) << r.errorText;
    // Bounded by the time-out rather than by the server (which would wait 10 s).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
}

// The echo handler returns what arrived, and both sides are compared as parsed JSON, so key order
// and spacing do not matter. The body holds non-ASCII text to show that its bytes pass unchanged.
TEST_F(WebTest, PostSendsHeadersAndBodyAndHeadersComeBackInOrder) {
    WebRequestOptions post;
    post.method = "POST";
    post.url = server.Url("/v1/tools/person/idcard");
    post.headers = {{"Authorization", "APPCODE secret-code"},
                    {"X-Ca-Nonce", "2f1c9e0a-3b8d-4e55-9a41-7c0d2e6b5f13"},
                    {"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"}};
    post.body = "idCardNo=11010519491231002X&name=张三";
    post.timeoutSeconds = 5;
    WebResponse r = web.Send(post);
    ASSERT_TRUE(r.ok()) << r.errorText;
    EXPECT_EQ(nlohmann::json::parse(r.body), nlohmann::json::parse(R"({
        "method": "POST",
        "headers": {"Authorization": "APPCODE secret-code",
                    "X-Ca-Nonce": "2f1c9e0a-3b8d-4e55-9a41-7c0d2e6b5f13",
                    "Content-Type": "application/x-www-form-urlencoded; charset=UTF-8"},
        "body": "idCardNo=11010519491231002X&name=张三"})"));

    // Copied from the POST, so the method and the address are the only differences, and the echoed
    // method proves which verb went out.
    WebRequestOptions put = post;
    put.method = "PUT";
    put.url = server.Url("/echo");
    EXPECT_EQ(nlohmann::json::parse(web.Send(put).body)["method"], "PUT");

    // Two headers share one name here; `HeaderValues` must return both, in the order the server
    // sent them, instead of keeping only the last.
    WebResponse dates = Get(server.Url("/dates"));
    EXPECT_EQ(dates.HeaderValues("date"),
              (std::vector<std::string>{"Tue, 15 Nov 1994 08:12:31 GMT",
                                        "Wed, 16 Nov 1994 09:00:00 GMT"}));
}

// The first half checks the size cap with and without an announced length; the second checks
// requests that are rejected because their parts would change the structure of the HTTP message.
TEST_F(WebTest, OversizedResponsesFailAndUnsafeRequestsAreRefused) {
    for (const char* path : {"/big", "/big-chunked"}) {
        WebRequestOptions capped = Options("GET", server.Url(path));
        capped.maxResponseBytes = 1000;
        WebResponse r = web.Send(capped);
        EXPECT_EQ(r.error, WebError::Connection) << path;
        // An oversized response is dropped whole; the first 1000 bytes are not handed out as if
        // they were a complete body.
        EXPECT_TRUE(r.body.empty()) << path;
        EXPECT_NE(r.errorText.find("larger than 1000"), std::string::npos) << r.errorText;
        // Without the small cap the same path delivers all 4096 bytes, so the failure above came
        // from the limit and not from the server.
        EXPECT_EQ(Get(server.Url(path)).body.size(), 4096u) << path;
    }
    struct Case {
        const char* name;
        WebRequestOptions request;
    };
    const std::string url = server.Url("/v1/tools/person/idcard");
    // A line break inside a value would end that header and begin another one, and a colon inside
    // a name would move the point where the value starts. The method and URL rows do the same to
    // the request line.
    const Case cases[] = {
        {"header value with a line break",
         Options("POST", url, {{"Authorization", "APPCODE x\r\nX-Evil: 1"}})},
        {"header name with a colon", Options("POST", url, {{"A: b", "c"}})},
        {"method with a space", Options("POST /x HTTP/1.1\r\n", url)},
        {"URL with a line break", Options("GET", server.Url("/ok\r\nX-Evil: 1"))},
    };
    for (const Case& c : cases) {
        WebResponse r = web.Send(c.request);
        EXPECT_EQ(r.error, WebError::Connection) << c.name;
        // Other failures are connection errors too, so the text is what shows that the request was
        // turned down for its content.
        EXPECT_NE(r.errorText.find("refused"), std::string::npos) << c.name;
    }
}

// An HTTPS server with a freshly made self-signed certificate: no trusted authority vouches
// for it, so the request must fail before anything is exchanged.
TEST(WebTlsTest, UntrustedCertificateIsAConnectionError) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    // The version field counts from zero, so 2 means an X.509 version 3 certificate.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago until an hour from now, so the dates give no reason to reject it,
    // even if clocks differ slightly.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_NAME* name = X509_get_subject_name(cert);
    // The common name equals the host in the URL, and using the subject as issuer too makes the
    // certificate self-signed.
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_set_pubkey(cert, key);
    // Signing comes last because the signature covers the fields set above. `X509_sign` returns
    // the signature's size, or 0 on failure.
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
    {
        httplib::SSLServer server(cert, key);
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secret", "text/plain");
        });
        int port = server.bind_to_any_port("127.0.0.1");
        std::thread thread([&] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        eng::Web web(true);
        eng::WebRequestOptions request;
        request.url = "https://127.0.0.1:" + std::to_string(port) + "/ok";
        request.timeoutSeconds = 5;
        eng::WebResponse r = web.Send(request);
        // The empty body shows that the handler's answer never reached the client, and the word
        // "certificate" ties the failure to verification, not to a refused port or a time-out.
        EXPECT_EQ(r.error, WebError::Connection);
        EXPECT_EQ(r.body, "");
        EXPECT_NE(r.errorText.find("certificate"), std::string::npos) << r.errorText;
        // The listening thread uses `server` by reference, so it must be stopped and joined before
        // the scope ends.
        server.stop();
        thread.join();
    }
    // Freed only after the inner scope has destroyed the server that was built from them.
    X509_free(cert);
    EVP_PKEY_free(key);
}

// A behaviour that starts a request in Start and waits for it in a routine.
struct Fetcher : eng::Behaviour {
    std::string url;
    std::shared_ptr<eng::WebRequest> req;
    // Frame numbers recorded at the start, on resuming and in the callback, so the test can
    // compare when each happened.
    uint64_t startFrame = 0, resumedFrame = 0, callbackFrame = 0;
    void Start() override {
        startFrame = eng::Time::frameCount();
        req = eng::Engine::Current().web().Get(url, 5, {}, [this](const eng::WebRequest&) {
            callbackFrame = eng::Time::frameCount();
        });
        // Started after `req` is assigned, because the condition in `Wait` dereferences it.
        StartCoroutine(Wait());
    }
    eng::Routine Wait() {
        co_await eng::WaitUntil([this] { return req->isDone(); });
        resumedFrame = eng::Time::frameCount();
    }
};

// The first tick runs `Start` and sends the request; the second must wait out the 150 ms and
// complete it. If `startFrame` is 1, both the callback and the waiting routine report frame 2, so
// delivery comes before the routine's condition is checked.
TEST_F(WebTest, DeterministicEngineCompletesRequestsInTheNextFrame) {
    eng::Engine engine{eng::EngineConfig{}};
    auto* f = eng::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->url = server.Url("/delayed");  // slower than a frame
    engine.Tick(1.0 / 60);
    ASSERT_TRUE(f->req);
    EXPECT_FALSE(f->req->isDone());
    engine.Tick(1.0 / 60);
    ASSERT_TRUE(f->req->isDone());
    EXPECT_EQ(f->req->result().body, "delayed");
    EXPECT_EQ(f->callbackFrame, f->startFrame + 1);
    EXPECT_EQ(f->resumedFrame, f->startFrame + 1);

    // Requests started before a frame complete in it, in start order, even when the first one
    // is the slowest; a request started by a callback waits for the frame after.
    std::vector<std::string> order;
    std::shared_ptr<eng::WebRequest> chained;
    engine.web().Get(server.Url("/delayed"), 5, {}, [&](const eng::WebRequest& r) {
        order.push_back(r.result().body);
        chained = engine.web().Get("file://none.json", 5, {},
                                   [&](const eng::WebRequest&) { order.push_back("chained"); });
    });
    engine.web().Get(server.Url("/ok"), 5, {},
                     [&](const eng::WebRequest& r) { order.push_back(r.result().body); });
    // Aborting marks the request as done at once but suppresses its callback, so "aborted" must
    // never appear in `order`.
    auto aborted = engine.web().Get(server.Url("/ok"), 5, {},
                                    [&](const eng::WebRequest&) { order.push_back("aborted"); });
    aborted->Abort();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"delayed", "hello"}));
    EXPECT_TRUE(aborted->isDone());
    EXPECT_FALSE(chained->isDone());
    engine.Tick(1.0 / 60);
    EXPECT_EQ(order.back(), "chained");
    // A failed request calls its callback just like a successful one; the missing file only shows
    // in the result.
    EXPECT_EQ(chained->result().error, WebError::Connection);
}

// Here the later request finishes first, since nothing makes `Pump` wait for the slow one. Each
// loop gives up after 1000 rounds of 5 ms, about 5 s, so a lost delivery fails the test instead of
// hanging it.
TEST_F(WebTest, RealTimeEngineDeliversWhatHasFinished) {
    eng::Web realTime(false);
    auto slow = realTime.Get(server.Url("/slow"), 5);
    auto fast = realTime.Get(server.Url("/ok"), 5);
    for (int i = 0; i < 1000 && !fast->isDone(); ++i) {
        realTime.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(fast->isDone());
    EXPECT_FALSE(slow->isDone());
    server.Release();
    for (int i = 0; i < 1000 && !slow->isDone(); ++i) {
        realTime.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(slow->result().body, "late");
}

TEST_F(WebTest, DestroyingTheWebAbortsRunningRequestsWithoutCallbacks) {
    bool called = false;
    {
        eng::Web w(true);
        w.Get(server.Url("/slow"), 30, {}, [&](const eng::WebRequest&) { called = true; });
        // Gives the request time to reach the server, so that the destructor meets one that is
        // really running. The flag lives outside the scope, which keeps it valid for a late
        // callback.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }  // returns without waiting for the server's 10 s
    EXPECT_FALSE(called);
}

// Time-outs come from settings; any positive value is a valid limit, however large.
TEST_F(WebTest, HugeTimeOutIsNoLimitAtAll) {
    content.Write("a.json", "1");
    // In milliseconds 1e12 s is 1e15, too large for a 32-bit integer, and 1e300 fits no integer
    // type at all, so a plain conversion of the limit would overflow.
    for (double timeout : {1e12, 1e300}) {
        SCOPED_TRACE(timeout);
        EXPECT_EQ(Get("file://a.json", timeout).body, "1");
    }
}

// A callback that throws (say, on a malformed remote file) is reported; the other requests of
// that frame are still delivered and nothing escapes the frame.
TEST_F(WebTest, ThrowingCallbackDoesNotLoseTheOtherDeliveries) {
    content.Write("a.json", "1");
    std::vector<std::string> delivered;
    auto first = web.Get("file://a.json", 5, {}, [&](const eng::WebRequest&) {
        delivered.push_back("first");
        throw std::runtime_error("bad remote file");
    });
    auto second = web.Get("file://a.json", 5, {},
                          [&](const eng::WebRequest&) { delivered.push_back("second"); });
    // The capture must exist before `Pump`, where the callback throws and the message is logged.
    eng::Log::Capture capture;
    EXPECT_NO_THROW(web.Pump());
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(first->isDone() && second->isDone());
    // The request whose callback threw is also removed from the queue, so it is not delivered a
    // second time by a later pump.
    EXPECT_EQ(web.pending(), 0u);
    EXPECT_TRUE(capture.Contains("bad remote file"));
}

}  // namespace
