// A tiny HTTP server on 127.0.0.1 for the update-check tests: it answers every request
// with one fixed reply, or, when silent, accepts connections and never answers.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A full reply: status line, a plain-text header and the body as given.
inline std::string http_reply(const std::string& body, const char* status = "200 OK") {
  // The reply is HTTP/1.0 and has no Content-Length, so its body ends when the server closes the
  // connection after sending it. For example, http_reply("1.2") gives "HTTP/1.0 200 OK", the
  // plain-text header, a blank line and then "1.2".
  return std::string("HTTP/1.0 ") + status + "\r\nContent-Type: text/plain\r\n\r\n" + body;
}

class t_local_http_server {
 public:
  // Listens on the loopback address only. If socket setup fails, m_listener is -1 and m_port stays
  // 0, so ok() reports false and no serving thread starts.
  explicit t_local_http_server(std::string reply, bool silent = false)
      : m_reply(std::move(reply)), m_silent(silent) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back into address.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listener, 8) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      close(m_listener);
      m_listener = -1;
      return;
    }
    m_port = ntohs(address.sin_port);
    // The thread starts last, after m_listener and m_port are final, because serve() reads
    // m_listener from the new thread.
    m_thread = std::thread([this] { serve(); });
  }
  // m_stop is checked between 20 ms polls, so the join waits for at most one poll, plus any answer
  // still in progress, which can take up to 2 s of reading. Held sockets are closed only after the
  // join, because the thread appends to m_held without a lock.
  ~t_local_http_server() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    for (int fd : m_held) close(fd);
    if (m_listener >= 0) close(m_listener);
  }
  t_local_http_server(const t_local_http_server&) = delete;
  t_local_http_server& operator=(const t_local_http_server&) = delete;

  bool ok() const { return m_port != 0; }
  std::string address(const char* path = "/tarnwell/version.txt") const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  // Counts every accepted connection, including those a silent server holds without answering.
  int connections() const { return m_connections; }
  std::string last_request() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_last_request;
  }

 private:
  std::string m_reply;
  bool m_silent;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  std::vector<int> m_held;  // silent mode: connections kept open, never answered
  mutable std::mutex m_mutex;
  std::string m_last_request;
  std::thread m_thread;

  // A timeout and a poll error both read as "not readable".
  static bool readable(int fd, int ms) {
    pollfd entry = {fd, POLLIN, 0};
    return poll(&entry, 1, ms) > 0;
  }

  void serve() {
    while (!m_stop) {
      // The short timeout is what lets the loop notice m_stop.
      if (!readable(m_listener, 20)) continue;
      const int client = accept(m_listener, nullptr, nullptr);
      if (client < 0) continue;
      m_connections++;
      if (m_silent) {
        m_held.push_back(client);
        continue;
      }
      std::string request;
      char buffer[1024];
      // Reads until the blank line that ends the headers, until 2 s pass with no data, or until
      // the client closes. Any request body beyond the chunks already read is ignored.
      while (request.find("\r\n\r\n") == std::string::npos && readable(client, 2000)) {
        const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_last_request = request;
      }
      size_t sent = 0;
      while (sent < m_reply.size()) {
        // MSG_NOSIGNAL turns a write to a client that has hung up into an error here, instead of a
        // SIGPIPE that would end the whole test process.
        const ssize_t n = send(client, m_reply.data() + sent, m_reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      // Closing the connection marks the end of the HTTP/1.0 body.
      close(client);
    }
  }
};

// A port on 127.0.0.1 where nothing listens (taken from the system, then let go).
inline int unused_local_port() {
  // The port is bound with port 0 and then closed, so nothing listens on it afterwards. If bind or
  // getsockname fails, the function returns 0.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address;
  std::memset(&address, 0, sizeof(address));
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}
