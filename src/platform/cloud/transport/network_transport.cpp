/*
 * Runs HTTP requests through libcurl's multi interface, so that several can be under way on the
 * calling thread without blocking it. Send wraps a request in an object that owns its easy handle,
 * headers and received bytes, and starts it at once. Poll moves the transfers along, takes the
 * finished ones out of the map and only then runs their completions. An answer that arrives during
 * Send therefore waits for the next Poll.
 */
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/cloud/transport/http_transport.h"

namespace platform {
namespace {

using protocol::HttpRequest;

constexpr long k_maxConnections = 4;
constexpr float k_millisecondsPerSecond = 1000;

/// One request on its way.
class Transfer {
public:
    Transfer(CURLM* multi, const HttpOptions& options, const HttpRequest& request, HttpTransport::Completion completion)
        : m_multi(multi), m_completion(std::move(completion)) {
        if (!m_easy)
            throw std::bad_alloc();
        Configure(options);
        Set(CURLOPT_URL, (options.baseAddress + request.target).c_str());
        if (request.method == protocol::HttpMethod::Post)
            SetBody(request.body);
        AddHeader(protocol::k_authorizationHeader, request.authorization);
        AddHeader(protocol::k_credentialHeader, request.credential);
        Set(CURLOPT_HTTPHEADER, m_headers);
        curl_multi_add_handle(m_multi, m_easy);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // The easy handle leaves the multi handle before it is freed. The headers go last, since
    // libcurl keeps only a pointer to the list.
    ~Transfer() {
        curl_multi_remove_handle(m_multi, m_easy);
        curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_headers);
    }

    CURL* Handle() const { return m_easy; }

    // Only a transfer that failed takes the first branch: the error text becomes the body and the
    // status keeps its default. A status such as 404 is still CURLE_OK and is passed on with its
    // body.
    void Finish(CURLcode result) {
        if (result != CURLE_OK)
            return m_completion({.body = curl_easy_strerror(result)});
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        m_completion({static_cast<protocol::HttpStatus>(status), std::move(m_received)});
    }

private:
    void Set(CURLoption option, auto value) { curl_easy_setopt(m_easy, option, value); }

    void Configure(const HttpOptions& options) {
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // Requests to this machine go direct even if the environment names a proxy.
        Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * k_millisecondsPerSecond));
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        Set(CURLOPT_WRITEDATA, &m_received);
        if (!options.certificate.empty())
            Set(CURLOPT_CAINFO, options.certificate.c_str());
    }

    void SetBody(const std::string& body) {
        // The size goes first: COPYPOSTFIELDS copies that many bytes, and without it would stop at
        // the first zero byte.
        Set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        Set(CURLOPT_COPYPOSTFIELDS, body.c_str());
        AddHeader("Content-Type", "application/json");
    }

    void AddHeader(std::string_view name, std::string_view value) {
        if (!value.empty())
            m_headers = curl_slist_append(m_headers, fmt::format("{}: {}", name, value).c_str());
    }

    // Called for each piece that arrives. One that would take the total past the limit fails the
    // transfer, so Finish reports an error and the partial body is dropped; a total equal to the
    // limit passes.
    static size_t Receive(char* bytes, size_t /*itemSize*/, size_t count, void* target) {
        auto& received = *static_cast<std::string*>(target);
        if (received.size() + count > protocol::k_maxHttpResponseBytes)
            return CURL_WRITEFUNC_ERROR;
        received.append(bytes, count);
        return count;
    }

    CURLM* m_multi;
    CURL* m_easy = curl_easy_init();
    curl_slist* m_headers = nullptr;
    std::string m_received;
    HttpTransport::Completion m_completion;
};

class NetworkTransport final : public HttpTransport {
public:
    explicit NetworkTransport(HttpOptions options) : m_options(std::move(options)) {
        if (!m_multi)
            throw std::runtime_error("cannot start the HTTP client");
        // A request's target is appended as it stands, so the slash between the two has to come
        // from here.
        if (!m_options.baseAddress.ends_with('/'))
            m_options.baseAddress += '/';
        curl_multi_setopt(m_multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, k_maxConnections);
        curl_multi_setopt(m_multi.get(), CURLMOPT_MAXCONNECTS, k_maxConnections);
    }

    void Send(const HttpRequest& request, Completion completion) override {
        auto transfer = std::make_unique<Transfer>(m_multi.get(), m_options, request, std::move(completion));
        // Read before the move, as the order in which arguments are evaluated is not fixed.
        CURL* handle = transfer->Handle();
        m_transfers.emplace(handle, std::move(transfer));
        Advance(); // It leaves now, so that the answer can be there by the next frame.
    }

    void Poll() override {
        if (m_transfers.empty())
            return;
        Advance();
        for (const auto& [transfer, result] : TakeFinished())
            transfer->Finish(result);
    }

private:
    /// Taken before any completion runs, or one that retries a request which fails at once would never let the frame
    /// end.
    std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> TakeFinished() {
        std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> finished;
        int left = 0;
        // Extracting moves a transfer without destroying it, so its handle stays in the multi
        // handle and the message stays valid while its result is read.
        while (const CURLMsg* message = curl_multi_info_read(m_multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE)
                finished.emplace_back(std::move(m_transfers.extract(message->easy_handle).mapped()),
                                      message->data.result);
        }
        return finished;
    }

    void Advance() {
        int running = 0;
        curl_multi_perform(m_multi.get(), &running);
    }

    HttpOptions m_options;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_multi{curl_multi_init(), &curl_multi_cleanup};
    // Declared after m_multi so that it is destroyed first: each transfer still has to remove
    // itself from the multi handle.
    std::map<CURL*, std::unique_ptr<Transfer>> m_transfers;
};

} // namespace

std::unique_ptr<HttpTransport> MakeNetworkTransport(HttpOptions options) {
    return std::make_unique<NetworkTransport>(std::move(options));
}

} // namespace platform
