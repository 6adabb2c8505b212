/*
 * Answers HTTP or HTTPS requests on the loopback address with replies that a test has set, so that
 * client code meets real sockets. A request is recorded and matched to a handler, and its reply is
 * then delivered whole, byte by byte, cut short or after a very long wait. The test and the server
 * threads share the handlers, the recorded requests and the stop flag, all behind one mutex. Every
 * delay is a wait on that flag, so destruction can cut it short before it joins the listening
 * thread.
 */
#include "support/loopback_server.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "engine/text/string_helpers.h"

namespace test {
namespace {

constexpr const char* HOST = "127.0.0.1";
constexpr const char* CONTENT_TYPE = "application/octet-stream";
constexpr float FOR_EVER_SECONDS = 3600;

/// A server whose certificate is right for the host, but signed by nobody we trust.
std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    // This name belongs to the certificate and is not freed here. Used as the issuer as well, it
    // makes the certificate self-signed.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(HOST), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    // Valid from an hour ago until an hour from now, so that the dates are no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // The signature covers the fields set above, so it has to come last.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    // The server's TLS context takes its own references to both, so the local ones can be released
    // on return.
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

void KeepLoopbackOffProxies() {
    // The last argument replaces a value that the environment may already hold.
    setenv("no_proxy", HOST, 1);
}

}  // namespace

struct LoopbackServer::State {
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    std::string origin;

    std::mutex mutex;
    std::condition_variable stopping;
    bool isStopping = false;
    std::map<std::string, std::function<Reply(const Request&)>> handlers;
    std::vector<Request> requests;

    /// False when the server is stopped before the time is up.
    bool Sleep(float seconds) {
        std::unique_lock lock(mutex);
        // The wait gives true once the flag is set, hence the negation. The mutex is free while it
        // waits, so other requests go on.
        return !stopping.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return isStopping; });
    }

    Reply RecordAndAnswer(const httplib::Request& incoming) {
        Request request{incoming.method, incoming.path, incoming.target, {}, incoming.body};
        // Should a name come twice, the later value replaces the earlier one.
        for (const auto& [name, value] : incoming.headers) request.headers[engine::ToLower(name)] = value;

        std::unique_lock lock(mutex);
        // Recorded before the reply is made, so a test can see a request whose answer is still
        // being held back.
        requests.push_back(request);
        // An unknown path gets an empty function here, which leads to the 404. The handler is
        // copied so that it can run without the lock; it could otherwise not call Serve or
        // Requests without blocking itself.
        const auto handler = handlers[request.path];
        lock.unlock();
        return handler ? handler(request) : Reply{.status = 404};
    }

    void Deliver(const Reply& reply, httplib::Response& outgoing) {
        Sleep(reply.delivery == Delivery::NEVER ? FOR_EVER_SECONDS : reply.delaySeconds);
        outgoing.status = reply.status;
        for (const auto& [name, value] : reply.headers) outgoing.set_header(name, value);

        if (reply.delivery == Delivery::TRICKLE) {
            // The library calls this after Deliver has returned, hence the copy of the reply. For
            // a body of `abc`, it is called with 0, 1 and 2 sent, each giving one byte, and with 3
            // it finishes. A stop during the sleep gives false, which breaks the reply off.
            outgoing.set_chunked_content_provider(CONTENT_TYPE, [this, reply](size_t sent, httplib::DataSink& sink) {
                if (sent < reply.body.size()) return Sleep(reply.trickleSeconds) && sink.write(&reply.body[sent], 1);
                sink.done();
                return true;
            });
        } else if (reply.delivery == Delivery::CUT_OFF) {
            // For a body of 10 bytes, 10 are announced and 5 sent; giving false then makes the
            // library drop the connection.
            outgoing.set_content_provider(reply.body.size(), CONTENT_TYPE, [reply](size_t, size_t, auto& sink) {
                sink.write(reply.body.data(), reply.body.size() / 2);
                return false;
            });
        } else {
            outgoing.body = reply.body;
        }
    }
};

LoopbackServer::LoopbackServer(Security security) : _state(std::make_unique<State>()) {
    KeepLoopbackOffProxies();
    const bool isSecure = security == Security::SELF_SIGNED_TLS;
    _state->server = isSecure ? MakeSelfSignedServer() : std::make_unique<httplib::Server>();

    httplib::Server& server = *_state->server;
    // Holds the state and not the server object. The state outlives these calls because the
    // destructor joins the listener before it goes.
    const auto handle = [state = _state.get()](const httplib::Request& incoming, httplib::Response& outgoing) {
        state->Deliver(state->RecordAndAnswer(incoming), outgoing);
    };
    // One request per connection, so that no idle connection keeps a server thread waiting for the
    // next.
    server.Get(".*", handle).Post(".*", handle).set_keep_alive_max_count(1);
    // By default the library lets sockets share a port, and tests run side by side.
    server.set_socket_options([](socket_t) {});

    // Binding before the thread starts makes the port known here, and lets a failure be thrown to
    // the test.
    const int port = server.bind_to_any_port(HOST);
    if (port < 0) throw std::runtime_error("Cannot start the loopback server");
    _state->origin = fmt::format("{}://{}:{}", isSecure ? "https" : "http", HOST, port);
    // The wait that follows also serves the destructor: a stop sent before the server runs could
    // be missed, and the join would then hang.
    _state->listener = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the mutex, or a sleeper could check the flag just before it changes and then
        // miss the wake-up.
        const std::lock_guard lock(_state->mutex);
        _state->isStopping = true;
    }
    _state->stopping.notify_all();
    _state->server->stop();
    _state->listener.join();
}

std::string LoopbackServer::RefusedUrl() {
    KeepLoopbackOffProxies();
    // A port that this process holds for as long as it runs and never listens on, so that no other program can.
    static const int port = [] {
        // Never closed, which is what keeps the port taken. The static makes later calls share
        // this one socket.
        const int held = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Port 0 in the address lets the system choose a free one, and getsockname then writes the
        // choice back into `address`.
        if (held < 0 || bind(held, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            getsockname(held, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::system_error(errno, std::generic_category(), "Cannot hold a port that nothing listens on");
        }
        return ntohs(address.sin_port);
    }();
    return fmt::format("http://{}:{}/", HOST, port);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return _state->origin + path;
}

void LoopbackServer::Serve(const std::string& path, Reply reply) {
    ServeWith(path, [reply = std::move(reply)](const Request&) { return reply; });
}

void LoopbackServer::ServeWith(const std::string& path, std::function<Reply(const Request&)> handler) {
    const std::lock_guard lock(_state->mutex);
    // A request already being answered keeps the copy of the handler it took.
    _state->handlers[path] = std::move(handler);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    const std::lock_guard lock(_state->mutex);
    // A copy, so the test can go through it while more requests arrive.
    return _state->requests;
}

}  // namespace test
