#pragma once

namespace gameserver {

// Ends a connection that the HTTP library is serving, without an answer: finds the accepted
// socket by its two ports and shuts it down, so the client reads the end of the stream before
// any byte of a response. The library then fails to write its response and closes the socket
// itself, so the descriptor is never closed twice.
class ConnectionDropper {
public:
    // The connection from 127.0.0.1:`remotePort` to the server's `localPort`; false when no such
    // socket is open in this process.
    static bool drop(int localPort, int remotePort);
};

}  // namespace gameserver
