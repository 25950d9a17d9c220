// The receive and send rings: queuing frames, taking received frames, and the socket's data and close events.
#pragma once

#include <QByteArray>

#include "connection/message_frame.h"

namespace yx {

class Client;

// Builds one frame from header (for type 19 with the text of ChatOut, which it empties) and appends it
// to the send ring, then arms the send block. A chat header with an empty ChatOut queues nothing; a
// ring that already holds 127 waiting frames keeps them and takes no new one.
void QueueMessage(Client& c, const MessageHeader& header);

// Bytes waiting in each ring.
int ReceiveRingWaiting(const Client& c);
int SendRingWaiting(const Client& c);

// Takes the frame at the receive ring's read position into CurFrame (the read position moves on by one
// frame first), decodes its header into RecvHeader and handles the seat names of type 3 and the chat of
// type 19. Called only when at least one whole frame waits.
void ReadServerMessage(Client& c);

// Appends received bytes to the receive ring (or, while the proxy negotiation runs, to the proxy
// buffer); a ring that fills up restores the lobby window and ends the program.
void ReceiveBytes(Client& c, const QByteArray& bytes);

// The socket's events.
void Winsock1_DataArrival(Client& c);
void Winsock1_Close(Client& c);

// Empties both rings (leaving the table).
void EmptyRings(Client& c);
// Drops the bytes of a received frame that has only partly arrived; whole frames stay.
void DropPartialFrame(Client& c);
// Drops every whole frame of both rings; the bytes of a received frame that has only partly arrived
// stay, so the next frame is still read from its first byte.
void DropWaitingFrames(Client& c);

}  // namespace yx
