/*
 * Checks for a newer version by fetching a short text over plain HTTP with POSIX sockets and
 * comparing it with the running version. fetch_http_text splits the address and connects without
 * blocking. It then sends one HTTP/1.0 GET and reads until the server closes, the declared length
 * is in, or the byte limit is reached; every wait shares one deadline. check_version_file decodes
 * the body, parses it with parse_version and compares it with is_newer_version. check_for_updates
 * and t_updates_thread reduce that result to a boolean, which the thread drops.
 */
#include "app/update_check.h"

#include <wx/uri.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

// Writing to a connection the server has closed must fail, not raise SIGPIPE: Linux asks
// per call, macOS per socket.
#ifndef MSG_NOSIGNAL
#define MSG_NOSIGNAL 0
#endif

const char kVersionFileAddress[] = "http://www.halvorsk.example/tarnwell/version.txt";

namespace {
// One "%d" field: white space, an optional sign and decimal digits; what follows the
// digits is ignored. A number that does not fit an int is no number.
bool read_field(const char* start, int* value) {
  // errno is cleared first because strtol sets it only on overflow; a stale ERANGE would otherwise
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  const long read = std::strtol(start, &end, 10);
  // end == start means no digits were found, as in an empty field.
  if (end == start || errno == ERANGE || read < INT_MIN || read > INT_MAX) return false;
  *value = static_cast<int>(read);
  return true;
}

using t_clock = std::chrono::steady_clock;

// Milliseconds left before the deadline, clamped to 0..INT_MAX so the value fits poll's timeout.
int remaining_ms(t_clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - t_clock::now()).count();
  if (left <= 0) return 0;
  return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

// Waits until fd is ready for events or the deadline passes.
bool wait_for(int fd, short events, t_clock::time_point deadline) {
  // A poll interrupted by a signal is retried with the time then left, so signals never stretch
  // the deadline.
  for (;;) {
    const int wait = remaining_ms(deadline);
    if (wait <= 0) return false;
    pollfd entry = {fd, events, 0};
    const int ready = poll(&entry, 1, wait);
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return false;
  }
}

// Owns one descriptor and closes it when it leaves scope, so each early return in fetch_http_text
// releases the connection.
class t_socket {
 public:
  int fd = -1;
  ~t_socket() {
    if (fd >= 0) close(fd);
  }
};

bool connect_before(int fd, const addrinfo* address, t_clock::time_point deadline) {
  // On a non-blocking socket, connect usually reports EINPROGRESS. The outcome is known once the
  // socket turns writable, and SO_ERROR then tells whether it succeeded.
  if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) return true;
  if (errno != EINPROGRESS && errno != EINTR) return false;
  if (!wait_for(fd, POLLOUT, deadline)) return false;
  int error = 0;
  socklen_t length = sizeof(error);
  return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// The first address of host that accepts a connection in time; -1 when none does.
int connect_to(const std::string& host, const std::string& port, t_clock::time_point deadline) {
  addrinfo hints;
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
  int connected = -1;
  // Addresses are tried in the resolver's order until one connects. Each failed descriptor is
  // closed before the next try, and all tries share one deadline, so a slow first address can use
  // up the time of the rest.
  for (addrinfo* a = found; a && connected < 0; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) continue;
#ifdef SO_NOSIGPIPE
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof(on));
#endif
    const int flags = fcntl(fd, F_GETFL, 0);
    // Non-blocking mode lets poll bound connect, send and recv; close-on-exec keeps the socket out
    // of programs started from this process.
    if (flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
        fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 && connect_before(fd, a, deadline)) {
      connected = fd;
    } else {
      close(fd);
    }
  }
  freeaddrinfo(found);
  return connected;
}

bool send_all(int fd, const std::string& bytes, t_clock::time_point deadline) {
  size_t sent = 0;
  // send may take fewer bytes than asked, so the loop continues from what was sent. EAGAIN after
  // poll reported the socket writable just waits again.
  while (sent < bytes.size()) {
    if (!wait_for(fd, POLLOUT, deadline)) return false;
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

bool same_ignoring_case(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  // Strings of different lengths never match; otherwise the bytes are compared one by one after
  // tolower.
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; i++) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// What the header block says: the status code, and the body length when it is given.
struct t_reply_head {
  int status = 0;
  // -1 marks a reply without a usable Content-Length; reading then ends only when the server
  // closes or the byte limit is reached.
  long long content_length = -1;
};

bool parse_head(const std::string& head, t_reply_head* reply) {
  // "HTTP/1.x 200 OK"
  if (head.compare(0, 5, "HTTP/") != 0) return false;
  const size_t blank = head.find(' ');
  // The status is the three characters after the first space: "HTTP/1.1 200 OK" has its space at 8
  // and digits at 9 to 11, giving 200.
  if (blank == std::string::npos || blank + 4 > head.size()) return false;
  int status = 0;
  for (size_t i = blank + 1; i < blank + 4; i++) {
    if (!std::isdigit(static_cast<unsigned char>(head[i]))) return false;
    status = status * 10 + (head[i] - '0');
  }
  reply->status = status;
  size_t line = head.find('\n');
  // The status line is skipped, and each further line is checked for a Content-Length name in any
  // case. A trailing carriage return stops strtoll, and a later such header replaces an earlier
  // one.
  while (line != std::string::npos) {
    const size_t start = line + 1;
    line = head.find('\n', start);
    const std::string text = head.substr(start, line == std::string::npos ? line : line - start);
    const size_t colon = text.find(':');
    if (colon == std::string::npos || !same_ignoring_case(text.substr(0, colon), "content-length"))
      continue;
    char* end = nullptr;
    errno = 0;
    const long long length = std::strtoll(text.c_str() + colon + 1, &end, 10);
    if (errno == 0 && length >= 0) reply->content_length = length;
  }
  return true;
}

// The end of the header block and the start of the body, accepting bare line feeds.
bool find_body(const std::string& reply, size_t* head_end, size_t* body_start) {
  const size_t crlf = reply.find("\r\n\r\n");
  const size_t lf = reply.find("\n\n");
  if (crlf == std::string::npos && lf == std::string::npos) return false;
  // Whichever blank line comes first ends the head. Example: "HTTP/1.0 200 OK\r\n\r\n2021" has its
  // CRLF pair at 15, so the head is 15 bytes and the body starts at 19.
  if (crlf != std::string::npos && (lf == std::string::npos || crlf < lf)) {
    *head_end = crlf;
    *body_start = crlf + 4;
  } else {
    *head_end = lf;
    *body_start = lf + 2;
  }
  return true;
}

struct t_address_parts {
  std::string host;
  std::string port;
  std::string target;  // path and query
  std::string host_header;
};

bool split_address(const wxString& address, t_address_parts* parts) {
  wxURI uri(address);
  if (!uri.HasScheme() || !uri.GetScheme().IsSameAs("http", false) || !uri.HasServer())
    return false;
  wxString server = uri.GetServer();
  if (server.empty()) return false;
  parts->host_header = server.ToStdString();
  // A bracketed literal keeps its brackets in the Host header, but they are removed for the name
  // lookup.
  if (server.StartsWith("[") && server.EndsWith("]")) server = server.Mid(1, server.size() - 2);
  parts->host = server.ToStdString();
  parts->port = "80";
  if (uri.HasPort()) {
    unsigned long port = 0;
    // A port that is not a number, or is outside 1 to 65535, refuses the address.
    if (!uri.GetPort().ToULong(&port) || port == 0 || port > 65535) return false;
    parts->port = uri.GetPort().ToStdString();
    parts->host_header += ":" + parts->port;
  }
  wxString target = uri.HasPath() ? uri.GetPath() : wxString("/");
  // A missing or relative path becomes one from the root, as the request line needs.
  if (target.empty() || target[0] != '/') target = "/" + target;
  if (uri.HasQuery()) target += "?" + uri.GetQuery();
  parts->target = target.ToStdString();
  // Control characters would end the request line early.
  for (const std::string* text : {&parts->host, &parts->target}) {
    for (char c : *text) {
      if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
    }
  }
  return !parts->host.empty();
}
}  // namespace

bool parse_version(const char* text, int* a, int* b, int* c, int* d) {
  if (!text) return false;
  int numbers[4] = {0, 0, 0, 0};
  int read = 0;
  size_t start = 0;
  // A '.' at the very start of a field is not taken as its end. That field's text then starts with
  // '.', and read_field refuses it: "1..2.3" fails.
  for (size_t i = 0; text[i] != '\0' && read < 4; i++) {
    if (text[i] != '.' || i == start) continue;
    if (!read_field(text + start, &numbers[read])) return false;
    read++;
    start = i + 1;
  }
  // The last field runs to the end of the text. Example: "2021.09.13.0" reads 2021, 9 and 13 at
  // the dots and 0 here. A text with three fields leaves read at 3 and fails.
  if (read < 4) {
    if (!read_field(text + start, &numbers[read])) return false;
    read++;
  }
  if (read != 4) return false;
  *a = numbers[0];
  *b = numbers[1];
  *c = numbers[2];
  *d = numbers[3];
  return true;
}

bool is_newer_version(int a1, int b1, int c1, int d1, int a2, int b2, int c2, int d2) {
  const int first[4] = {a1, b1, c1, d1};
  const int second[4] = {a2, b2, c2, d2};
  // The first differing part decides, most significant first; equal versions are not newer.
  for (int i = 0; i < 4; i++) {
    if (first[i] > second[i]) return true;
    if (first[i] < second[i]) return false;
  }
  return false;
}

t_fetch_status fetch_http_text(const wxString& address, int timeout_ms, size_t max_bytes,
                               std::string* body) {
  body->clear();
  t_address_parts parts;
  if (!split_address(address, &parts)) return k_fetch_bad_address;

  const t_clock::time_point deadline =
      t_clock::now() + std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : 0);
  t_socket socket;
  socket.fd = connect_to(parts.host, parts.port, deadline);
  if (socket.fd < 0) return k_fetch_failed;

  // HTTP/1.0 with Connection: close makes the server end the reply by closing, which is how the
  // read loop knows the reply is whole when no length is given.
  const std::string request = "GET " + parts.target + " HTTP/1.0\r\nHost: " + parts.host_header +
                              "\r\nAccept: text/plain\r\nConnection: close\r\n\r\n";
  if (!send_all(socket.fd, request, deadline)) return k_fetch_failed;

  std::string reply;
  t_reply_head head;
  size_t body_start = 0;
  bool have_head = false;
  bool complete = false;
  char chunk[4096];
  // The loop ends when the server closes, when the body reaches the declared length, or when reply
  // reaches max_bytes. Each recv asks for at most what is left of the limit, so reply never
  // exceeds it.
  while (!complete && reply.size() < max_bytes) {
    if (!wait_for(socket.fd, POLLIN, deadline)) return k_fetch_failed;
    const size_t room = max_bytes - reply.size();
    const ssize_t n = recv(socket.fd, chunk, room < sizeof(chunk) ? room : sizeof(chunk), 0);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return k_fetch_failed;
    }
    if (n == 0) complete = true;  // the server closed: the reply is whole
    reply.append(chunk, static_cast<size_t>(n));
    if (!have_head) {
      size_t head_end = 0;
      if (find_body(reply, &head_end, &body_start)) {
        // A head that does not start with an HTTP status line fails the fetch at once.
        if (!parse_head(reply.substr(0, head_end), &head)) return k_fetch_failed;
        have_head = true;
      }
    }
    if (have_head && head.content_length >= 0 &&
        static_cast<unsigned long long>(reply.size() - body_start) >=
            static_cast<unsigned long long>(head.content_length))
      complete = true;
  }
  // Running out of room is fine once the head is in: the body is kept up to the limit.
  if (!have_head || head.status < 200 || head.status > 299) return k_fetch_failed;
  // Bytes beyond the declared length are dropped below.
  body->assign(reply, body_start, std::string::npos);
  if (head.content_length >= 0 && static_cast<unsigned long long>(body->size()) >
                                      static_cast<unsigned long long>(head.content_length))
    body->resize(static_cast<size_t>(head.content_length));
  return k_fetch_done;
}

t_update_check_result check_version_file(const wxString& address, const char* running_version,
                                         int timeout_ms) {
  t_update_check_result result;
  std::string body;
  switch (fetch_http_text(address, timeout_ms, kUpdateCheckMaxReplyBytes, &body)) {
    case k_fetch_bad_address:
      result.status = k_update_bad_address;
      return result;
    case k_fetch_failed:
      result.status = k_update_unreadable;
      return result;
    case k_fetch_done:
      break;
  }
  result.fetched_text = wxString::FromUTF8(body.data(), body.size());
  // A reply that is not UTF-8, or not expressible in the C library's character set,
  // reads as the empty text and so as no version.
  const wxCharBuffer local = result.fetched_text.mb_str(wxConvLibc);
  int a = 0, b = 0, c = 0, d = 0;
  // A text that does not parse reports an incomplete version, and the fetched text is still kept
  // in the result.
  if (!parse_version(local.data() ? local.data() : "", &a, &b, &c, &d)) {
    result.status = k_update_incomplete_version;
    return result;
  }
  int ra = 0, rb = 0, rc = 0, rd = 0;
  // The return value is not needed: when parsing fails, ra to rd keep their zeros.
  parse_version(running_version, &ra, &rb, &rc, &rd);
  result.status =
      is_newer_version(a, b, c, d, ra, rb, rc, rd) ? k_update_available : k_update_up_to_date;
  return result;
}

bool check_for_updates(const wxString& address, const char* running_version, int timeout_ms) {
  return check_version_file(address, running_version, timeout_ms).status == k_update_available;
}

t_updates_thread::t_updates_thread(const wxString& address, const char* running_version)
    : wxThread(wxTHREAD_DETACHED),
      m_address(address.wc_str()),
      m_running_version(running_version) {}

wxThread::ExitCode t_updates_thread::Entry() {
  // The result is dropped; a detached thread deletes itself after Entry returns.
  check_for_updates(m_address, m_running_version);
  return static_cast<ExitCode>(0);
}
