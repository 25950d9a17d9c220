// The scripted test server: speaks the game protocol on loopback, answers logins, seats the client and
// runs the exchanges that a test describes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "connection/message_frame.h"
#include "server_frames.h"

class QTcpServer;
class QTcpSocket;

namespace testserver {

// One step of a scripted exchange.
struct Step {
    enum Kind { Send, SeatList, Expect, Drop, Token };
    Kind kind = Send;
    MessageFrame frame;  // Send
    int type = 0;        // Expect: the type of the next frame the client sends
    std::function<bool(const MessageFrame&)> check;  // Expect: what the frame must also satisfy
    QString label;       // Expect: named in a failure
    std::uint8_t token0 = 0, token1 = 0;  // Token

    static Step send(const MessageFrame& f);
    static Step seatList();  // the seat names and player records of the table
    static Step expect(int type, QString label = {}, std::function<bool(const MessageFrame&)> check = {});
    static Step drop();      // closes the link to the client
    static Step token(std::uint8_t t0, std::uint8_t t1);  // the token of every frame sent from now on
};

class TestServer : public QObject {
public:
    explicit TestServer(QObject* parent = nullptr);
    ~TestServer() override;

    // Listens on 127.0.0.1 (port 0: any free port).
    bool listen(quint16 port = 0);
    quint16 port() const;

    // How the server answers by itself.
    int loginAnswer = 1;   // parameter 3 of the login reply
    int turnParam = 8;     // parameter 1 of the login reply
    int autoAfter = 0;     // parameter 0 of the login reply
    QByteArray pageUrl;    // payload of the login reply
    int reloginAnswer = 1; // byte 15 of the re-login reply
    bool seatOnLogin = true;  // an accepted login is followed by the seat list and the player records
    // The other three sit down first, as newcomers (records with seat value 0, from the left-hand seat
    // round to the right-hand one), which clears the client's table for the first hand.
    bool othersSitDown = false;
    int ownSeat = 0;          // the client's absolute seat (0-3)
    QList<QByteArray> others{"robot1", "robot2", "robot3"};  // the other seats' accounts in seat order

    // The token written into bytes 260-261 of every frame the server sends.
    void setToken(std::uint8_t t0, std::uint8_t t1);

    // Runs a scripted exchange: sends, drops and token changes run at once, an expect step waits for
    // the client's next frame (keep-alives are passed over). Replaces a script still running.
    void run(std::vector<Step> steps);
    bool scriptDone() const { return next_ >= script_.size(); }
    QString failure() const { return failure_; }

    // Sends one frame (with the token) to the connected client.
    void sendFrame(MessageFrame frame);
    // The seat names of the table (the client's account at ownSeat) and one player record per seat.
    void sendSeatList();
    // The account of the player at an absolute seat (the client's own at ownSeat).
    QByteArray accountAt(int seat) const;
    // The record of the player at an absolute seat, as the player records carry it.
    Player seatRecord(int seat) const;
    // The level text of the player at an absolute seat, as the records and the score details carry it.
    static QString seatLevel(int seat);
    void drop();
    // Stops taking connections (a server that stays away); listen() takes them again.
    void stopListening();

    // Every frame the client sends is kept for received(); a long run that never reads them turns this off.
    bool keepReceived = true;

    bool clientConnected() const;
    int connectionCount() const { return connections_; }
    // Every frame the client sent, in order, with the connection it came on (1 = the first).
    const std::vector<MessageFrame>& received() const { return received_; }
    const std::vector<int>& receivedOn() const { return receivedOn_; }
    // The frames of one type the client sent.
    std::vector<MessageFrame> receivedOfType(int type) const;
    QByteArray clientAccount() const { return account_; }

    // Called for every frame the client sends.
    std::function<void(const MessageFrame&)> onFrame;

private:
    void accept();
    void readClient();
    void handle(const MessageFrame& f);
    void advance();

    QTcpServer* server_;
    QTcpSocket* client_ = nullptr;
    QByteArray pending_;
    std::uint8_t token0_ = 0x5A, token1_ = 0xA5;
    int connections_ = 0;
    QByteArray account_;
    std::vector<MessageFrame> received_;
    std::vector<int> receivedOn_;
    std::vector<Step> script_;
    std::size_t next_ = 0;
    QString failure_;
};

}  // namespace testserver
