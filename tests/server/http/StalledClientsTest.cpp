#include "tests/server/ServerTestFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gameserver::test {
namespace {

using StalledClientsTest = ServerTest;

// A client that sends a request's head and the start of its body, then nothing more.
int stallARequest(uint16_t port) {
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(connection);
        return -1;
    }
    const std::string start =
        "POST /tarvok2/user/main HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 100\r\n\r\ndevice=";
    ::send(connection, start.data(), start.size(), MSG_NOSIGNAL);
    return connection;
}

TEST_F(StalledClientsTest, ThreeHundredStalledRequestsDoNotStopTheServerAnswering) {
    std::vector<int> stalled;
    for (int i = 0; i < 300; ++i) stalled.push_back(stallARequest(server().port()));
    EXPECT_EQ(std::count(stalled.begin(), stalled.end(), -1), 0);

    // Each stalled request holds a worker for the read time-out only: the server check is
    // answered once the workers have gone through them, in about five seconds. With the HTTP
    // library's defaults it took about two minutes.
    httplib::Client client("127.0.0.1", server().port());
    client.set_connection_timeout(30, 0);
    client.set_read_timeout(30, 0);
    const auto answer =
        client.Post("/tarvok2/server_check.php", kTail, "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    for (const int connection : stalled) ::close(connection);
}

}  // namespace
}  // namespace gameserver::test
