/*
 * Carries out HTTP and file requests away from the frame and hands the results back on the thread
 * that calls Pump. Start puts a request into pending_ and gives its shared State to Workers; on
 * the desktop a small thread pool runs Perform on it, in the browser the fetch library completes
 * it from the event loop. Either way the response is stored in the State and `finished` set, and a
 * later Pump moves it into the WebRequest and runs the callback. Send calls Perform directly and
 * blocks its caller. Aborting sets a flag that the transfer polls, so an aborted request still
 * passes through Pump.
 */
#include "engine/net/Web.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/fetch.h>

#include <fstream>
#include <sstream>
#else
#include <curl/curl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#endif
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <type_traits>

#include "engine/core/Log.h"

namespace eng {

// ------------------------------------------------------------------ transfer

struct WebRequest::State {
    // Filled in by Start before the job is queued and not changed afterwards, so a worker reads it
    // without the mutex.
    WebRequestOptions request;
    // Atomic because Abort and the destructor set it without the mutex while a worker may be
    // polling it in the middle of a transfer.
    std::atomic<bool> abort{false};
    bool finished = false;  // guarded by the workers' mutex
    WebResponse response;   // written by the worker before `finished`
};

namespace {

#if !defined(__EMSCRIPTEN__)
constexpr int kMaxRedirects = 5;
constexpr int kWorkerCount = 4;

// libcurl, loaded (and initialised, with its TLS library) when the first transfer that needs it
// starts, never at process start: it brings two dozen libraries (TLS, SSH, LDAP, Kerberos, ...)
// whose loading and relocation were a fifth of a headless launch and whose mappings were a
// third of a headless run's memory. Plain file URLs are read without it (ReadPlainFileUrl).
struct CurlApi {
    // decltype takes the exact signatures from curl's header without calling or referencing the
    // functions themselves, so the pointers cannot drift from the declarations they are compiled
    // against.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    std::string error;  // why it could not be loaded; empty when it was
};

// The first caller loads the library while other workers arriving meanwhile wait in call_once. A
// failure is remembered too: `error` stays set and later transfers report it without another
// attempt. The library handle is not kept, since the library stays loaded for the rest of the
// process.
const CurlApi& Curl() {
    static CurlApi api;
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            api.error = std::string("libcurl could not be loaded: ") + (why ? why : "unknown");
            return;
        }
        bool missing = false;
        auto bind = [&](auto& fn, const char* name) {
            // dlsym returns an untyped pointer, which is cast to the type of the member being
            // filled. One null result marks the whole table unusable, so callers need to test only
            // `error` and not each pointer.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            missing = missing || !fn;
        };
        bind(api.global_init, "curl_global_init");
        bind(api.easy_init, "curl_easy_init");
        bind(api.easy_cleanup, "curl_easy_cleanup");
        bind(api.easy_setopt, "curl_easy_setopt");
        bind(api.easy_perform, "curl_easy_perform");
        bind(api.easy_getinfo, "curl_easy_getinfo");
        bind(api.easy_strerror, "curl_easy_strerror");
        bind(api.slist_append, "curl_slist_append");
        bind(api.slist_free_all, "curl_slist_free_all");
        if (missing) {
            api.error = "libcurl could not be loaded: a function is missing from libcurl.so.4";
            return;
        }
        // Must run before any easy handle is created. Being inside call_once, it runs once and is
        // complete before another worker gets the table.
        api.global_init(CURL_GLOBAL_DEFAULT);
    });
    return api;
}
#endif

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because string views are not null-terminated: strncasecmp may
    // read a.size() bytes from both.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The characters HTTP allows in a method or header name. Spaces, colons, control characters and
// bytes above 0x7F are not among them.
bool IsTokenChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

bool IsToken(std::string_view s) {
    // An empty name would otherwise pass the loop below, which has nothing to reject in it.
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!IsTokenChar(c)) return false;
    return true;
}

bool HasLineBreakOrNul(std::string_view s) {
    // The explicit length 3 keeps the NUL in the search set; built from the literal alone, the
    // view would end before it. A line break inside a value would end the header line early and
    // begin another one.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Why the request cannot be sent as given; empty when it can.
std::string CheckRequest(const WebRequestOptions& request) {
    if (!IsToken(request.method)) return "invalid method";
    if (request.url.empty()) return "empty URL";
    // 0x20 is the space and everything below it is a control character; 0x7F is DEL. Bytes from
    // 0x80 up are let through.
    for (unsigned char c : request.url)
        if (c <= 0x20 || c == 0x7F) return "URL contains spaces or control characters";
    for (const WebHeader& h : request.headers) {
        if (!IsToken(h.name)) return "invalid header name";
        if (HasLineBreakOrNul(h.value)) return "header " + h.name + " contains a line break";
    }
    return {};
}

// Slashes stay as they are so the path keeps its segments. The loop works on bytes, so "/my é" in
// UTF-8 becomes "/my%20%C3%A9".
std::string PercentEncodePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned matters: with a signed char a byte such as 0xC3 would be negative and c >> 4 would
    // index before the start of `hex`.
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~/").find(char(c)) != std::string_view::npos) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// "file://relative/path" names a file below the content folder; everything else is unchanged.
// The relative part is already URL text; only the folder's own path is encoded.
[[maybe_unused]] std::string ResolveUrl(const std::string& url,
                                        const std::filesystem::path& contentDir) {
    constexpr std::string_view kScheme = "file://";
    // The size test also guarantees that `rest` below has at least one character, so rest[0]
    // exists.
    if (url.size() <= kScheme.size() || !EqualsNoCase(std::string_view(url).substr(0, 7), kScheme))
        return url;
    std::string rest = url.substr(kScheme.size());
    // An absolute path, or one on the local host, already says where the file is.
    if (rest[0] == '/' || rest.rfind("localhost/", 0) == 0) return url;
    std::error_code ec;
    std::filesystem::path dir = contentDir.empty() ? std::filesystem::current_path(ec)
                                                   : std::filesystem::absolute(contentDir, ec);
    std::string base = dir.lexically_normal().generic_string();
    if (base.empty() || base.back() != '/') base += '/';
    return "file://" + PercentEncodePath(base) + rest;
}

bool IsFileUrl(const std::string& url) {
    return url.size() > 5 && EqualsNoCase(std::string_view(url).substr(0, 5), "file:");
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The back also loses CR and LF because header lines arrive with their line ending still
    // attached.
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Builds a fresh response, so whatever part of a body or header list had arrived before the
// failure is not passed on.
WebResponse ConnectionError(std::string text) {
    WebResponse r;
    r.error = WebError::Connection;
    r.errorText = std::move(text);
    return r;
}

#if !defined(__EMSCRIPTEN__)
// File URLs are read here, without libcurl, giving what libcurl gives for them: the body, the
// headers Content-Length, Accept-ranges and Last-Modified, and for a file that cannot be opened
// the connection error "Couldn't read a file:// file: Couldn't open file <path>". Only the plain
// forms are read here: "file:///path" or "file://localhost/path", GET or HEAD, a regular file,
// well-formed escapes, no dot segments. Anything else (nullopt) goes to libcurl, which knows
// the rest of the rules.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Walks the segments between slashes: "/a/../b" gives "", "a", ".." and stops there with true.
// Names that merely contain dots, such as "a..b", do not count.
bool HasDotSegment(std::string_view path) {
    size_t start = 0;
    // A path ending in '/' leaves start equal to size(), for which substr is still valid and
    // yields an empty last segment.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (seg == "." || seg == "..") return true;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return false;
}

// Three outcomes: a response with the file, a response carrying a connection error, or nullopt,
// which makes Perform go on to libcurl. An error returned here is final and is not tried again
// there.
std::optional<WebResponse> ReadPlainFileUrl(const WebRequestOptions& request,
                                            const std::string& url) {
    if (request.method != "GET" && request.method != "HEAD") return std::nullopt;
    if (url.size() < 8 || !EqualsNoCase(std::string_view(url).substr(0, 7), "file://"))
        return std::nullopt;
    std::string_view rest = std::string_view(url).substr(7);
    // Only nine of the ten matched characters are removed, so the slash stays as the start of the
    // absolute path.
    if (rest.size() > 9 && EqualsNoCase(rest.substr(0, 10), "localhost/")) rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/') return std::nullopt;
    // The query and the fragment name no part of the file.
    const std::string_view raw = rest.substr(0, rest.find_first_of("?#"));
    std::string path;
    path.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            path += raw[i];
            continue;
        }
        // An escape needs two hex digits after the '%': "%4" at the end of the path and "%zz" are
        // both left to libcurl.
        if (i + 2 >= raw.size() || HexDigit(raw[i + 1]) < 0 || HexDigit(raw[i + 2]) < 0)
            return std::nullopt;
        // For "%41" this is 4 * 16 + 1 = 65, the letter A.
        const char c = char(HexDigit(raw[i + 1]) * 16 + HexDigit(raw[i + 2]));
        // A NUL inside the path would make c_str() below name a shorter path than the URL does.
        if (c == '\0') return std::nullopt;
        path += c;
        i += 2;
    }
    // The decoded path has to be checked too, because "%2e%2e" shows up as ".." only after
    // decoding.
    if (HasDotSegment(raw) || HasDotSegment(path)) return std::nullopt;

    // Not blocking: a pipe or a device is left to libcurl below, as before.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return ConnectionError("Couldn't read a file:// file: Couldn't open file " +
                               std::string(raw));
    // Closes the descriptor on each of the returns below, errors and nullopt included.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Opening a directory for reading succeeds, so the type has to be checked on the open
    // descriptor. Asking the descriptor and not the path also means that type and size belong to
    // the very file that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;

    WebResponse r;
    r.status = 200;
    char date[64] = {};
    struct tm tm {};
    const time_t mtime = st.st_mtime;
    // The _r form fills the local `tm`; plain gmtime uses one static buffer, which several workers
    // would share.
    gmtime_r(&mtime, &tm);
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Fixed English names are used because strftime's names follow the locale, while HTTP dates do
    // not. tm_mon starts at 0 and indexes kMonths directly; tm_year counts from 1900, hence the
    // sum.
    std::snprintf(date, sizeof date, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday],
                  tm.tm_mday, kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min,
                  tm.tm_sec);
    r.headers = {{"Content-Length", std::to_string(st.st_size)},
                 {"Accept-ranges", "bytes"},
                 {"Last-Modified", date}};
    // HEAD returns before the size limit is checked, so the length of a file too large to fetch
    // can still be asked for.
    if (request.method == "HEAD") return r;
    if (uint64_t(st.st_size) > request.maxResponseBytes)
        return ConnectionError("response larger than " + std::to_string(request.maxResponseBytes) +
                               " bytes");
    // Read to the end, which is where the size said unless the file grows meanwhile.
    r.body.resize(size_t(st.st_size));
    size_t got = 0;
    char more[4096];
    // `got` counts the bytes read and never exceeds the body's size. For a 10-byte file the first
    // read may fill all 10, after which reads go to `more` until one returns 0. If the file has
    // grown by 5 bytes meanwhile, they are appended and the body ends at 15.
    for (;;) {
        const bool inBody = got < r.body.size();
        const ssize_t n = inBody ? ::read(fd, r.body.data() + got, r.body.size() - got)
                                 : ::read(fd, more, sizeof more);
        // A signal interrupted the read before any byte arrived; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ConnectionError("Failed reading input: Failed reading file");
        if (n == 0) break;
        if (!inBody) r.body.append(more, size_t(n));
        got += size_t(n);
        // The earlier check used the size from fstat, so a growing file has to be measured again
        // as it is read.
        if (got > request.maxResponseBytes)
            return ConnectionError("response larger than " +
                                   std::to_string(request.maxResponseBytes) + " bytes");
    }
    // Cuts off the unread tail if the file shrank: 10 bytes expected and 6 read leave a body of 6.
    // Content-Length still gives the size seen by fstat.
    r.body.resize(got);
    return r;
}
#endif

#if !defined(__EMSCRIPTEN__)
// What the libcurl callbacks of one transfer share. It lives on Perform's stack, as does the
// response it points to, so it is valid for as long as easy_perform runs. `abort` is null for a
// synchronous Send.
struct Transfer {
    WebResponse* response;
    size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* abort;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 100 and 90
    // bytes stored, a chunk of 20 is refused whole. tooLarge lets Perform tell this stop from
    // other write errors.
    if (t->response->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer (CURLE_WRITE_ERROR)
    }
    t->response->body.append(data, n);
    return n;
}

// Called once per header line. The data is not null-terminated, so it is read through a view of
// known length. Returning n tells libcurl that the line was consumed; a different count would fail
// the transfer, which is why even ignored lines return n.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    WebResponse& r = *t->response;
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response begins (after a redirect or an interim 1xx): keep only the last one's.
        r.headers.clear();
        r.reason.clear();
        // "HTTP/1.1 404 Not Found" is cut at the first space to "404 Not Found" and at the second
        // to "Not Found". A status line without a reason, such as "HTTP/2 200", has no second
        // space once trimmed and leaves the reason empty.
        std::string_view rest = Trim(line);
        size_t sp = rest.find(' ');
        if (sp != std::string_view::npos) {
            rest.remove_prefix(sp + 1);
            size_t sp2 = rest.find(' ');
            if (sp2 != std::string_view::npos) r.reason = std::string(Trim(rest.substr(sp2 + 1)));
        }
        return n;
    }
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
        // A folded continuation of the previous header's value.
        std::string_view more = Trim(line);
        if (!r.headers.empty() && !more.empty()) r.headers.back().value.append(" ").append(more);
        return n;
    }
    // Splitting at the first colon keeps later ones in the value, as in a time or a URL.
    size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;  // the blank end line and junk
    r.headers.push_back(
        {std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1)))});
    return n;
}

// A nonzero result makes easy_perform return CURLE_ABORTED_BY_CALLBACK. An abort therefore takes
// effect the next time libcurl calls this, not at the moment the flag is set.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return (t->abort && t->abort->load()) ? 1 : 0;
}

// Runs one transfer from start to end on the calling thread, a worker or the caller of Send. Apart
// from the abort flag and the table from Curl() it uses only its arguments and locals, so several
// can run at once. Failures are returned as responses with an error, not thrown.
WebResponse Perform(const WebRequestOptions& request, const std::filesystem::path& contentDir,
                    const std::atomic<bool>* abort) {
    if (std::string bad = CheckRequest(request); !bad.empty())
        return ConnectionError("request refused: " + bad);
    if (abort && abort->load()) return ConnectionError("aborted");
    const std::string url = ResolveUrl(request.url, contentDir);
    // Tried before Curl(), so a plain file URL works even where libcurl cannot be loaded.
    if (IsFileUrl(url))
        if (std::optional<WebResponse> read = ReadPlainFileUrl(request, url)) return *read;
    const CurlApi& api = Curl();
    if (!api.error.empty()) return ConnectionError(api.error);

    std::unique_ptr<CURL, void (*)(CURL*)> curl(api.easy_init(), api.easy_cleanup);
    if (!curl) return ConnectionError("could not start a transfer");
    CURL* h = curl.get();
    WebResponse response;
    Transfer t{&response, request.maxResponseBytes, false, abort};
    char errbuf[CURL_ERROR_SIZE] = {};

    api.easy_setopt(h, CURLOPT_URL, url.c_str());
    api.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a request may name a file, but a server's redirect may not
    // lead to one.
    api.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process and
    // do not suit transfers on several threads.
    api.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    api.easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    api.easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // decoded sizes count towards the cap
    // This can stop a transfer early when the server announces the size. A response of unannounced
    // length is caught by OnBody as it arrives.
    api.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxResponseBytes));
    api.easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    api.easy_setopt(h, CURLOPT_WRITEDATA, &t);
    api.easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    api.easy_setopt(h, CURLOPT_HEADERDATA, &t);
    api.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    api.easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    // libcurl does not call the progress function unless this is switched off, and without those
    // calls an abort would go unnoticed.
    api.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    // Zero or a negative value sets no limit on the total time.
    if (request.timeoutSeconds > 0) {
        // Time-outs come from settings: a huge one must not overflow the conversion to long
        // (undefined behaviour); a year is as good as none.
        const double ms = std::min(request.timeoutSeconds * 1000.0, 365.0 * 24 * 3600 * 1000);
        api.easy_setopt(h, CURLOPT_TIMEOUT_MS, long(std::lround(ms)));
    }

    if (request.method == "GET") {
        api.easy_setopt(h, CURLOPT_HTTPGET, 1L);
        // Redirects are followed for GET alone. For the other methods a 3xx answer is returned as
        // it is, with its status and no error, since only 400 and above count as errors below.
        api.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        api.easy_setopt(h, CURLOPT_MAXREDIRS, long(kMaxRedirects));
    } else if (request.method == "HEAD") {
        api.easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        // POST needs no custom verb because setting the post fields selects it. For a method such
        // as PUT the verb is replaced while the body still travels the same way.
        if (request.method != "POST")
            api.easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // A POST without a body still sets the size to 0, so that an empty body is sent. Other
        // methods without a body set no post fields at all.
        if (request.method == "POST" || !request.body.empty()) {
            api.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            // libcurl keeps this pointer and does not copy the data, so request.body must stay
            // unchanged until easy_perform returns. The size set above lets the body contain NUL
            // bytes.
            api.easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        }
    }

    curl_slist* headers = nullptr;
    for (const WebHeader& hd : request.headers) {
        // "Name;" is libcurl's way of sending a header with an empty value.
        std::string line = hd.value.empty() ? hd.name + ";" : hd.name + ": " + hd.value;
        headers = api.slist_append(headers, line.c_str());
    }
    headers = api.slist_append(headers, "Expect:");  // no 100-continue round trip for bodies
    // The handle refers to the list without taking ownership, so it is freed only after
    // easy_perform has returned.
    api.easy_setopt(h, CURLOPT_HTTPHEADER, headers);

    CURLcode code = api.easy_perform(h);
    api.slist_free_all(headers);

    long status = 0;
    api.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // CURLE_OK means that an answer arrived, whatever its status. A 404 therefore becomes a
    // Protocol error that still carries its headers and body, unlike a connection error, which
    // carries neither.
    if (code == CURLE_OK) {
        // libcurl has no response code for file URLs and reports 0, so success is given as 200,
        // matching ReadPlainFileUrl.
        response.status = IsFileUrl(url) ? 200 : status;
        if (response.status >= 400) {
            response.error = WebError::Protocol;
            response.errorText = "HTTP " + std::to_string(response.status);
            if (!response.reason.empty()) response.errorText += " " + response.reason;
        }
        return response;
    }
    std::string text;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        text = "response larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        text = "aborted";
    } else {
        text = api.easy_strerror(code);
        // The buffer starts zeroed, so an empty one means that libcurl had no detail to add to the
        // general text.
        if (errbuf[0]) text += std::string(": ") + errbuf;
    }
    return ConnectionError(std::move(text));
}
#endif

}  // namespace

// ------------------------------------------------------------------ responses

const std::string* WebResponse::Header(std::string_view name) const {
    for (const WebHeader& h : headers)
        if (EqualsNoCase(h.name, name)) return &h.value;
    return nullptr;
}

// Copies the values of a header that may occur several times, such as Set-Cookie, in the order
// received.
std::vector<std::string> WebResponse::HeaderValues(std::string_view name) const {
    std::vector<std::string> out;
    for (const WebHeader& h : headers)
        if (EqualsNoCase(h.name, name)) out.push_back(h.value);
    return out;
}

// The request stays in pending_ until the transfer ends, and Pump then marks it done without a
// call. Dropping the callback here releases what it captured at once. state_ is null after
// delivery, so a late abort touches no transfer.
void WebRequest::Abort() {
    aborted_ = true;
    callback_ = nullptr;
    if (state_) state_->abort = true;
}

// ------------------------------------------------------------------ workers

#if !defined(__EMSCRIPTEN__)
struct Web::Workers {
    std::filesystem::path contentDir;
    // Guards the queue, the idle count, the stopping flag and each job's `finished`. Pump takes
    // the same mutex to look at finished jobs.
    std::mutex mutex;
    std::condition_variable jobReady;
    std::condition_variable jobDone;
    std::deque<std::shared_ptr<WebRequest::State>> jobs;
    std::vector<std::thread> threads;
    int idle = 0;
    bool stopping = false;

    void Add(std::shared_ptr<WebRequest::State> job) {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(std::move(job));
        // Threads are created on demand, up to kWorkerCount, when no worker is waiting. With all
        // of them busy the notify may reach nobody; the job is still found, because Run looks at
        // the queue before it sleeps.
        if (idle == 0 && int(threads.size()) < kWorkerCount) {
            threads.emplace_back([this] { Run(); });
        } else {
            jobReady.notify_one();
        }
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            ++idle;
            jobReady.wait(lock, [this] { return stopping || !jobs.empty(); });
            --idle;
            // The wait ends with an empty queue only when stopping. Jobs still queued at shutdown
            // are taken out first, but StopAll has flagged them, so Perform returns before any
            // transfer starts.
            if (jobs.empty()) return;  // stopping
            std::shared_ptr<WebRequest::State> job = std::move(jobs.front());
            jobs.pop_front();
            // The mutex is released during the transfer; otherwise Add, Pump and the other workers
            // would wait for the network.
            lock.unlock();
            WebResponse r = Perform(job->request, contentDir, &job->abort);
            lock.lock();
            // Stored before `finished` and under the mutex, so once Pump has seen the flag under
            // that mutex, Deliver can read the response without locking.
            job->response = std::move(r);
            job->finished = true;
            jobDone.notify_all();
        }
    }

    void StopAll() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            for (auto& j : jobs) j->abort = true;
        }
        jobReady.notify_all();
        // Joined without holding the mutex, which the workers need in order to wake up and leave.
        // Jobs already running are not in `jobs`; the destructor of Web flags those through
        // pending_.
        for (auto& t : threads) t.join();
        threads.clear();
    }
};

#else
// The browser's transfers: its fetch (through Emscripten's fetch library) for http and https,
// the in-memory file system for file URLs. The browser completes them from its event loop
// between frames; Pump delivers those that have finished, as on the desktop's real-time engine.
// Certificate checks, redirects (followed for every method) and the CORS rules are the
// browser's: a cross-origin server must allow the request and expose the headers it reads
// (Access-Control-Expose-Headers: Date for the date server).
namespace {

// A malformed escape is kept as text and not refused: "a%20b%zz" becomes "a b%zz".
std::string PercentDecode(std::string_view s) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() + 0 && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += char(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

WebResponse ReadFileUrl(const std::string& url, const std::filesystem::path& contentDir,
                        size_t maxBytes) {
    std::string rest = url.substr(7);  // after "file://"
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
    // A path without a leading slash is looked up below the content folder, which ResolveUrl does
    // for the desktop build.
    std::filesystem::path path = rest.empty() || rest[0] != '/'
                                     ? contentDir / PercentDecode(rest)
                                     : std::filesystem::path(PercentDecode(rest));
    std::ifstream in(path, std::ios::binary);
    if (!in) return ConnectionError("could not read file " + path.generic_string());
    std::ostringstream body;
    body << in.rdbuf();
    WebResponse r;
    r.body = body.str();
    if (r.body.size() > maxBytes)
        return ConnectionError("response larger than " + std::to_string(maxBytes) + " bytes");
    r.status = 200;
    return r;
}

bool IsHttpUrl(const std::string& url) {
    return (url.size() > 7 && EqualsNoCase(std::string_view(url).substr(0, 7), "http://")) ||
           (url.size() > 8 && EqualsNoCase(std::string_view(url).substr(0, 8), "https://"));
}

}  // namespace

struct Web::Workers {
    std::filesystem::path contentDir;
    // The mutex and condition exist because Pump names them in both builds. Nothing waits on
    // jobDone here, since the constructor of Web turns deterministic_ off.
    std::mutex mutex;
    std::condition_variable jobDone;

    // Everything that one fetch needs until it completes. It is allocated on its own because its
    // address is the fetch's user data, and OnDone deletes it, also when the Web has gone first.
    struct Running {
        std::shared_ptr<WebRequest::State> job;
        std::vector<std::string> headerText;  // name, value, name, value, ...
        std::vector<const char*> headerPtrs;  // the same, null-terminated, for the fetch
        emscripten_fetch_t* fetch = nullptr;
        Workers* owner = nullptr;  // null once the Web is gone
    };
    std::vector<Running*> running;

    static void Finish(WebRequest::State& job, WebResponse r) {
        job.response = std::move(r);
        job.finished = true;
    }

    // Refused requests and file URLs are finished before this returns. Their callbacks still wait
    // for Pump, because Start has already put the request into pending_ and only Pump delivers.
    void Add(std::shared_ptr<WebRequest::State> job) {
        const WebRequestOptions& request = job->request;
        if (std::string bad = CheckRequest(request); !bad.empty())
            return Finish(*job, ConnectionError("request refused: " + bad));
        if (IsFileUrl(request.url))
            return Finish(*job, ReadFileUrl(request.url, contentDir, request.maxResponseBytes));
        if (!IsHttpUrl(request.url))
            return Finish(*job, ConnectionError("request refused: only http, https and file URLs"));

        auto* r = new Running;
        r->job = std::move(job);
        r->owner = this;
        for (const WebHeader& h : r->job->request.headers) {
            r->headerText.push_back(h.name);
            r->headerText.push_back(h.value);
        }
        // Pointers are taken only after headerText is complete: a push_back that reallocates moves
        // the strings and could leave earlier pointers dangling.
        for (const std::string& t : r->headerText) r->headerPtrs.push_back(t.c_str());
        r->headerPtrs.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        const std::string& method = r->job->request.method;
        // copy() writes no terminator and is limited to leave room for one. For "GET" the next
        // line puts it at index 3; a method too long for the array is cut.
        method.copy(attr.requestMethod, sizeof(attr.requestMethod) - 1);
        attr.requestMethod[std::min(method.size(), sizeof(attr.requestMethod) - 1)] = '\0';
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        if (r->job->request.timeoutSeconds > 0)
            attr.timeoutMSecs = unsigned(
                std::min(r->job->request.timeoutSeconds * 1000.0, 365.0 * 24 * 3600 * 1000 / 8));
        attr.requestHeaders = r->headerPtrs.data();
        if (!r->job->request.body.empty()) {
            // The fetch gets a pointer into the request, which stays alive because the Running
            // entry holds the job until OnDone.
            attr.requestData = r->job->request.body.data();
            attr.requestDataSize = r->job->request.body.size();
        }
        attr.userData = r;
        attr.onsuccess = &Workers::OnDone;
        // Both outcomes share one handler, since answers such as 404 also arrive through onerror.
        // OnDone tells them apart by the status.
        attr.onerror = &Workers::OnDone;
        running.push_back(r);
        r->fetch = emscripten_fetch(&attr, r->job->request.url.c_str());
    }

    static void OnDone(emscripten_fetch_t* f) {
        auto* r = static_cast<Running*>(f->userData);
        if (!r->owner) {  // the Web was destroyed: nobody waits for this one
            emscripten_fetch_close(f);
            delete r;
            return;
        }
        WebRequest::State& job = *r->job;
        WebResponse resp;
        // In this build an abort does not interrupt the browser's transfer; the flag is looked at
        // when it completes and the answer is then dropped.
        if (job.abort) {
            resp = ConnectionError("aborted");
        } else if (f->status == 0) {
            resp = ConnectionError(
                "the browser could not complete the request (network, CORS or "
                "time-out)");
        } else if (size_t(f->numBytes) > job.request.maxResponseBytes) {
            resp = ConnectionError("response larger than " +
                                   std::to_string(job.request.maxResponseBytes) + " bytes");
        } else {
            resp.status = long(f->status);
            resp.reason = Trim(f->statusText);
            if (f->data && f->numBytes) resp.body.assign(f->data, size_t(f->numBytes));
            size_t n = emscripten_fetch_get_response_headers_length(f);
            // The copy is written with a terminating NUL, so the buffer has one byte more than the
            // text and is cut back afterwards.
            std::string raw(n + 1, '\0');
            emscripten_fetch_get_response_headers(f, raw.data(), n + 1);
            raw.resize(n);
            std::string_view rest(raw);
            while (!rest.empty()) {
                // The last line may have no line break; substr(0, npos) then takes all that is
                // left and `rest` becomes empty, which ends the loop. Trim removes the CR before
                // each LF.
                size_t end = rest.find('\n');
                std::string_view line = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
                size_t colon = line.find(':');
                if (colon == std::string_view::npos || colon == 0) continue;
                resp.headers.push_back({std::string(Trim(line.substr(0, colon))),
                                        std::string(Trim(line.substr(colon + 1)))});
            }
            if (resp.status >= 400) {
                resp.error = WebError::Protocol;
                resp.errorText = "HTTP " + std::to_string(resp.status);
                if (!resp.reason.empty()) resp.errorText += " " + resp.reason;
            }
        }
        // Must come before the delete below, because `job` is reached through r. The owner is
        // copied out for the same reason, and the entry leaves `running` so that StopAll cannot
        // find a deleted one.
        Finish(job, std::move(resp));
        Workers* owner = r->owner;
        owner->running.erase(std::find(owner->running.begin(), owner->running.end(), r));
        emscripten_fetch_close(f);
        delete r;
    }

    void StopAll() {
        // Closing a running fetch aborts it; a completion that still arrives finds no owner.
        for (Running* r : running) {
            // OnDone tests this before touching the Workers, which are gone by the time a late
            // completion arrives. The entry is then deleted there and not here.
            r->owner = nullptr;
            r->job->abort = true;
        }
        running.clear();
    }
};
#endif

// ------------------------------------------------------------------ Web

Web::Web(bool deterministic, std::filesystem::path contentDir)
    : deterministic_(deterministic),
      contentDir_(std::move(contentDir)),
      workers_(std::make_unique<Workers>()) {
    // Set before the first job is added, so before any worker thread exists; the workers read it
    // without the mutex.
    workers_->contentDir = contentDir_;
#if defined(__EMSCRIPTEN__)
    deterministic_ = false;  // the browser's main thread never waits for the network
#endif
}

// Flags the transfers in progress before StopAll joins the threads, which would otherwise wait for
// them to run their full course. Pending requests are not delivered: their callbacks do not run.
Web::~Web() {
    for (auto& r : pending_)
        if (r->state_) r->state_->abort = true;
    workers_->StopAll();
}

std::shared_ptr<WebRequest> Web::Get(const std::string& url, double timeoutSeconds,
                                     std::vector<WebHeader> headers, Callback onDone) {
    WebRequestOptions request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    request.headers = std::move(headers);
    return Start(std::move(request), std::move(onDone));
}

// Must be called on the thread that calls Pump, as pending_ has no lock. Even a request that fails
// at once reports through its callback in a later Pump, never from inside Start.
std::shared_ptr<WebRequest> Web::Start(WebRequestOptions request, Callback onDone) {
    auto req = std::make_shared<WebRequest>();
    // Copied before `request` is moved into the State below.
    req->url_ = request.url;
    req->callback_ = std::move(onDone);
    req->state_ = std::make_shared<WebRequest::State>();
    req->state_->request = std::move(request);
    pending_.push_back(req);
    workers_->Add(req->state_);
    return req;
}

WebResponse Web::Send(const WebRequestOptions& request) const {
#if defined(__EMSCRIPTEN__)
    (void)request;
    return ConnectionError("request refused: the browser has no synchronous requests");
#else
    // The null abort pointer means that nothing can cancel this transfer; only the request's own
    // time-out limits how long the caller is blocked.
    return Perform(request, contentDir_, nullptr);
#endif
}

// The result is in place and done_ is set before the callback runs, so the callback sees a
// completed request.
void Web::Deliver(WebRequest& r) {
    r.response_ = std::move(r.state_->response);
    r.state_.reset();
    r.done_ = true;
    // Moved into a local so that the request no longer holds the function. A callback that
    // captures its own request would otherwise keep it alive for good, and one that calls Abort
    // only clears the empty member, not the function that is running.
    Callback cb = std::move(r.callback_);
    r.callback_ = nullptr;
    if (!cb || r.aborted_) return;
    // An exception must not leave the frame: the requests after this one would never be
    // delivered (their handles would stay not done).
    try {
        cb(r);
    } catch (const std::exception& e) {
        Log::Error("Web: a request callback threw: ", e.what());
    } catch (...) {
        Log::Error("Web: a request callback threw");
    }
}

// Delivers in the order the requests were started. In deterministic mode it blocks until the whole
// batch has finished, so the frame of delivery does not depend on network speed; otherwise it
// takes what is ready and never waits for a transfer.
void Web::Pump() {
    if (pending_.empty()) return;
    // Requests started by the callbacks below belong to the next frame.
    std::vector<std::shared_ptr<WebRequest>> batch;
    batch.swap(pending_);
    std::vector<std::shared_ptr<WebRequest>> notYet;
    {
        std::unique_lock<std::mutex> lock(workers_->mutex);
        if (deterministic_) {
            // The wait releases the mutex, without which no worker could store its result. Each
            // finished job wakes it to check the whole batch again.
            workers_->jobDone.wait(lock, [&] {
                for (auto& r : batch)
                    if (!r->state_->finished) return false;
                return true;
            });
        } else {
            std::vector<std::shared_ptr<WebRequest>> ready;
            // With A, B and C pending and only B finished, B is delivered. If its callback starts
            // D, pending_ ends as A, C, D.
            for (auto& r : batch) (r->state_->finished ? ready : notYet).push_back(r);
            batch.swap(ready);
        }
    }
    // The mutex is released by now. A callback may call Start, which locks the same mutex in Add
    // and would deadlock if it were still held here.
    for (auto& r : batch) Deliver(*r);
    // Unfinished requests keep their place before those started during delivery.
    pending_.insert(pending_.begin(), notYet.begin(), notYet.end());
}

}  // namespace eng
