/*
 * Walks this process's open descriptors through /proc/self/fd, looking for the IPv4 loopback
 * socket whose local and peer ports match the given pair, and shuts it down in both directions
 * while leaving the descriptor open. Entries that are not numbers, not sockets or not connected
 * are passed over.
 */
#include "server/http/ConnectionDropper.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace gameserver {

namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

// The family is tested first, since an IPv6 socket also gets through the two name calls, its
// address cut to fit.
bool isLoopbackEnd(const sockaddr_in& address, int port) {
    return address.sin_family == AF_INET && ntohs(address.sin_port) == port &&
           ntohl(address.sin_addr.s_addr) == INADDR_LOOPBACK;
}

}  // namespace

bool ConnectionDropper::drop(int localPort, int remotePort) {
    std::unique_ptr<DIR, DirectoryCloser> directory(opendir("/proc/self/fd"));
    if (!directory) return false;
    while (const dirent* entry = readdir(directory.get())) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0') continue;
        struct stat status {};
        if (fstat(static_cast<int>(fd), &status) != 0 || !S_ISSOCK(status.st_mode)) continue;
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localLength) !=
                0 ||
            getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerLength) !=
                0) {
            continue;
        }
        // A client socket in the same process holds the same two ports the other way round, so the
        // order picks the server's end.
        if (isLoopbackEnd(local, localPort) && isLoopbackEnd(peer, remotePort)) {
            return shutdown(static_cast<int>(fd), SHUT_RDWR) == 0;
        }
    }
    return false;
}

}  // namespace gameserver
