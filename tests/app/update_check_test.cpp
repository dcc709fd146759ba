// Reading and comparing version texts, and the version-file fetch against a small HTTP
// server on 127.0.0.1 that the test runs itself.
#include "app/update_check.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <chrono>
#include <string>

#include "tests/app/local_http_server.h"

namespace {
// The running version every served text is compared against. For example, "2021.09.13.1" is newer
// by its fourth field, and "2020.12.31.9" is older by its first.
const char kRunning[] = "2021.09.13.0";

// Holds one input for parse_version, whether that input should parse, and the four numbers
// expected when it does. When a case should fail, its numbers are zero and go unread.
struct ParseCase {
  const char* text;
  bool parses;
  int a, b, c, d;
};
// The rows show what parse_version accepts. It reads four dot-separated integers, allowing a sign,
// blanks before a number and anything after a fourth field's digits. It rejects a missing or empty
// field, a field that does not start with a number, and values past the int range.
const ParseCase kParse[] = {
    {"2021.09.13.0", true, 2021, 9, 13, 0},
    {"2021.09.13.1\n", true, 2021, 9, 13, 1},
    {"2021.09.13.1\r\n", true, 2021, 9, 13, 1},
    {"2021.9.13.1.7", true, 2021, 9, 13, 1},  // a fifth field is ignored
    {"2021.9.13.1.junk", true, 2021, 9, 13, 1},
    {" 2021.09.13.0", true, 2021, 9, 13, 0},  // white space before a number
    {"2021. 9.\t13.0", true, 2021, 9, 13, 0},
    {"2021.09.13.0x", true, 2021, 9, 13, 0},  // letters after the digits
    {"2021x.09.13.0", true, 2021, 9, 13, 0},
    {"-1.+2.3.4", true, -1, 2, 3, 4},
    {"2021.09.13", false, 0, 0, 0, 0},     // three fields
    {"2021.09.13.", false, 0, 0, 0, 0},    // empty last field
    {"2021.09.13. ", false, 0, 0, 0, 0},   // blank last field
    {".2021.09.13.0", false, 0, 0, 0, 0},  // '.' at the very start
    {"2021..09.13.0", false, 0, 0, 0, 0},  // two '.' in a row
    {"2021.x9.13.0", false, 0, 0, 0, 0},
    {"", false, 0, 0, 0, 0},
    {"\n", false, 0, 0, 0, 0},
    {"<html>404</html>", false, 0, 0, 0, 0},
    {"99999999999.1.1.1", false, 0, 0, 0, 0},  // beyond the int range
    {"1.2.3.99999999999", false, 0, 0, 0, 0},
};
}  // namespace

TEST(ParseVersion, ReadsFourNumbersOrNothing) {
  for (const ParseCase& c : kParse) {
    SCOPED_TRACE(c.text);
    // -7 is in no expected row, so a failed parse that wrote to any output would be caught by the
    // else branch.
    int a = -7, b = -7, cc = -7, d = -7;
    EXPECT_EQ(parse_version(c.text, &a, &b, &cc, &d), c.parses);
    if (c.parses) {
      EXPECT_EQ(a, c.a);
      EXPECT_EQ(b, c.b);
      EXPECT_EQ(cc, c.c);
      EXPECT_EQ(d, c.d);
    } else {  // outputs untouched
      EXPECT_EQ(a, -7);
      EXPECT_EQ(b, -7);
      EXPECT_EQ(cc, -7);
      EXPECT_EQ(d, -7);
    }
  }
  // The table holds only strings, so the null text is checked apart from it: it must yield false.
  int a = 0, b = 0, c = 0, d = 0;
  EXPECT_FALSE(parse_version(nullptr, &a, &b, &c, &d));
}

// The first four numbers count as newer only when strictly greater, decided by the first field
// that differs. In 2021.10.0.0 against 2021.9.99.99 the second field decides, 10 > 9, so the
// result is true. Equal versions give false.
TEST(IsNewerVersion, ComparesMostSignificantFirst) {
  struct NewerCase {
    int first[4];
    int second[4];
    bool newer;
  };
  const NewerCase cases[] = {
      {{2021, 10, 0, 0}, {2021, 9, 99, 99}, true}, {{2021, 9, 13, 0}, {2021, 9, 13, 0}, false},
      {{2021, 9, 13, 1}, {2021, 9, 13, 0}, true},  {{2021, 9, 13, 0}, {2021, 9, 13, 1}, false},
      {{2022, 0, 0, 0}, {2021, 12, 31, 9}, true},  {{2020, 99, 99, 99}, {2021, 0, 0, 0}, false},
      {{2021, 9, 14, 0}, {2021, 9, 13, 5}, true},
  };
  for (const NewerCase& c : cases) {
    EXPECT_EQ(is_newer_version(c.first[0], c.first[1], c.first[2], c.first[3], c.second[0],
                               c.second[1], c.second[2], c.second[3]),
              c.newer)
        << c.first[0] << "." << c.first[1] << "." << c.first[2] << "." << c.first[3];
  }
}

TEST(UpdateCheck, ComparesTheServedVersionWithTheRunningOne) {
  struct ServedCase {
    const char* body;
    t_update_check_status status;
  };
  // Compared with kRunning, an equal or older body is up to date and a newer one is available.
  // Every body parse_version would reject, as well as the last, non-UTF-8 one, gives
  // k_update_incomplete_version.
  const ServedCase cases[] = {
      {"2021.09.13.0", k_update_up_to_date},
      {"2021.09.13.0\n", k_update_up_to_date},
      {"2020.12.31.9", k_update_up_to_date},
      {"2021.09.13.1\n", k_update_available},
      {"2021.10.0.0.5", k_update_available},
      {" 2022.1.1.0", k_update_available},
      {"2021.09.13", k_update_incomplete_version},
      {"2021.09.13.", k_update_incomplete_version},
      {".2021.09.13.0", k_update_incomplete_version},
      {"2021..09.13.0", k_update_incomplete_version},
      {"", k_update_incomplete_version},
      {"\xff\xfe"
       "2",
       k_update_incomplete_version},  // not UTF-8
  };
  for (const ServedCase& c : cases) {
    SCOPED_TRACE(c.body);
    // Each case gets a fresh server, so each check sees only its own body.
    t_local_http_server server(http_reply(c.body));
    ASSERT_TRUE(server.ok());
    const t_update_check_result result = check_version_file(server.address(), kRunning);
    EXPECT_EQ(result.status, c.status);
    // The fetched text is compared only when the version was readable.
    if (c.status != k_update_incomplete_version) {
      EXPECT_EQ(result.fetched_text, wxString::FromUTF8(c.body));
    }
    // check_for_updates must give true exactly when the full check reports k_update_available.
    EXPECT_EQ(check_for_updates(server.address(), kRunning), c.status == k_update_available);
  }
}

TEST(UpdateCheck, SendsOnePlainGetForTheFilesPath) {
  t_local_http_server server(http_reply("2021.09.13.0"));
  ASSERT_TRUE(server.ok());
  // The path and query go into the request line unchanged. The request must be HTTP/1.0, name the
  // host with its port, and use one connection.
  check_version_file(server.address("/tarnwell/version.txt?x=1"), kRunning);
  const std::string request = server.last_request();
  EXPECT_EQ(request.rfind("GET /tarnwell/version.txt?x=1 HTTP/1.0\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nHost: 127.0.0.1:"), std::string::npos) << request;
  EXPECT_EQ(server.connections(), 1);
}

TEST(UpdateCheck, RepliesThatAreNoVersionFileCannotBeRead) {
  // Each reply hides a newer version, 2099.1.1.1. A non-200 status, a reply without a status line,
  // headers that never end, or an empty reply must all still be unreadable. The wait of 2000
  // bounds the case whose headers never end.
  const std::string replies[] = {
      http_reply("2099.1.1.1", "404 Not Found"),
      http_reply("2099.1.1.1", "500 Internal Server Error"),
      http_reply("2099.1.1.1", "301 Moved Permanently"),
      "2099.1.1.1",           // no HTTP at all
      "HTTP/1.0 200 OK\r\n",  // the headers never end
      "",
  };
  for (const std::string& reply : replies) {
    SCOPED_TRACE(reply);
    t_local_http_server server(reply);
    ASSERT_TRUE(server.ok());
    EXPECT_EQ(check_version_file(server.address(), kRunning, 2000).status, k_update_unreadable);
  }
}

TEST(UpdateCheck, HonoursContentLengthAndTheSizeLimit) {
  {
    // Content-Length 13 covers exactly "2021.09.13.5\n", 12 characters plus the newline, so the
    // garbage after it must not reach fetched_text. The lower-case header name must still be
    // honoured.
    t_local_http_server server(
        "HTTP/1.1 200 OK\r\ncontent-length: 13\r\n\r\n2021.09.13.5\nTRAILING GARBAGE");
    ASSERT_TRUE(server.ok());
    const t_update_check_result result = check_version_file(server.address(), kRunning);
    EXPECT_EQ(result.status, k_update_available);
    EXPECT_EQ(result.fetched_text, "2021.09.13.5\n");
  }
  {
    // A huge reply is cut at the limit; the version at its start still counts.
    t_local_http_server server(http_reply("2021.09.13.5\n" + std::string(4000000, 'x')));
    ASSERT_TRUE(server.ok());
    std::string body;
    // The arguments are a 5000 ms wait and a 1000-byte limit. The 4 MB body is cut to at most 1000
    // bytes, yet the fetch still counts as done.
    EXPECT_EQ(fetch_http_text(server.address(), 5000, 1000, &body), k_fetch_done);
    EXPECT_LE(body.size(), 1000u);
    EXPECT_EQ(body.rfind("2021.09.13.5\n", 0), 0u);
    EXPECT_EQ(check_version_file(server.address(), kRunning).status, k_update_available);
  }
}

TEST(UpdateCheck, NoServerMeansTheFileCannotBeRead) {
  // Returns a port nothing listens on, or 0 when none was found. A refused connection must end as
  // unreadable and make check_for_updates false.
  const int port = unused_local_port();
  ASSERT_NE(port, 0);
  const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/version.txt";
  EXPECT_EQ(check_version_file(address, kRunning).status, k_update_unreadable);
  EXPECT_FALSE(check_for_updates(address, kRunning));
}

TEST(UpdateCheck, ASilentServerEndsTheCheckWithinTheTimeOut) {
  // With the second argument set, the server sends nothing. Only the 1000 ms wait can end the
  // check, so the elapsed time must be at least 0.9 s and under 5 s.
  t_local_http_server server("", true);
  ASSERT_TRUE(server.ok());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(check_version_file(server.address(), kRunning, 1000).status, k_update_unreadable);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 0.9);
  EXPECT_LT(seconds, 5.0);  // generous for a loaded machine; the default wait is 10 s
}

TEST(UpdateCheck, RefusesAddressesThatAreNotPlainHttp) {
  // Refused are an empty or scheme-less address, any scheme but http, a missing host, port 0, port
  // 70000 and a non-numeric port.
  const char* addresses[] = {
      "",
      "version.txt",
      "https://127.0.0.1/version.txt",
      "ftp://127.0.0.1/version.txt",
      "http://",
      "http:///version.txt",
      "http://127.0.0.1:0/version.txt",
      "http://127.0.0.1:70000/version.txt",
      "http://127.0.0.1:abc/version.txt",
  };
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    EXPECT_EQ(check_version_file(address, kRunning).status, k_update_bad_address);
  }
  // Pins the default version-file address, so any change to it shows up here.
  EXPECT_STREQ(kVersionFileAddress, "http://www.halvorsk.example/tarnwell/version.txt");
}

TEST(UpdateCheck, TheBackgroundThreadRunsTheSameCheck) {
  t_local_http_server server(http_reply("2021.09.13.1"));
  ASSERT_TRUE(server.ok());
  wxInitializer toolkit;  // threads need the toolkit's thread module
  ASSERT_TRUE(toolkit.IsOk());
  // Entry is run on this thread: what matters is that it asks the given server. A thread
  // object that never ran may be deleted.
  struct t_probe : t_updates_thread {
    using t_updates_thread::t_updates_thread;
    // Exposes the protected Entry so it runs on the test thread. An exit code of 0 and exactly one
    // connection show the thread checks the address it was given.
    ExitCode run() { return Entry(); }
  };
  t_probe* probe = new t_probe(server.address(), kRunning);
  EXPECT_EQ(probe->run(), static_cast<wxThread::ExitCode>(0));
  delete probe;
  EXPECT_EQ(server.connections(), 1);
}
