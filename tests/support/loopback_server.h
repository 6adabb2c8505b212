#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

/// A real HTTP server on a free port of 127.0.0.1, running on its own threads until it is destroyed.
/// Paths with no reply set answer 404.
class LoopbackServer {
public:
    enum class Security { PLAIN, SELF_SIGNED_TLS };

    /// How the body of a reply is delivered.
    enum class Delivery {
        WHOLE,
        TRICKLE,  ///< A byte every `trickleSeconds`, with no length announced.
        CUT_OFF,  ///< The whole length is announced, half is sent, and the connection is closed.
        NEVER,    ///< The server stays silent until it is destroyed.
    };

    struct Request {
        std::string method;
        std::string path;
        std::string target;                          ///< The path with its query.
        std::map<std::string, std::string> headers;  ///< By lower-case name.
        std::string body;
    };

    struct Reply {
        int status = 200;
        std::map<std::string, std::string> headers;
        std::string body;
        Delivery delivery = Delivery::WHOLE;
        float delaySeconds = 0;
        float trickleSeconds = 0.01f;
    };

    explicit LoopbackServer(Security security = Security::PLAIN);
    ~LoopbackServer();

    /// An address on which nothing listens.
    static std::string RefusedUrl();

    std::string Url(const std::string& path = "/") const;

    /// Sets the answer for a path, for any method, replacing an earlier one.
    void Serve(const std::string& path, Reply reply);
    /// The handler runs on a server thread.
    void ServeWith(const std::string& path, std::function<Reply(const Request&)> handler);

    /// Everything received so far, oldest first.
    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace test
