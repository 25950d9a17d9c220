// The command line that the lobby passes: up to 13 "$"-ended fields, or the spectator form.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace yx {

class Client;

// The fields of a command line as they stand, before any conversion.
struct CommandLineFields {
    bool spectator = false;  // the line does not end with "$"
    QStringList fields;      // the fields present, at most 13
    QString watchedId;       // spectator form: the text after field 5's "$"
};

// Splits a command line (leading and trailing spaces removed); nothing for an empty line.
std::optional<CommandLineFields> SplitCommandLine(const QString& line);

// A whole decimal number between lo and hi (spaces around it allowed), or nothing.
std::optional<int> WholeNumber(const QString& text, int lo, int hi);
// The numeric value of the text's leading number, 0 when it has none (never fails).
double LeadingNumber(const QString& text);

// The command line as others may see it: the bytes of the verification text (field 2) and of the proxy
// password (field 10) are taken out, their fields left empty; every other byte stays.
QByteArray PublicCommandLine(const QByteArray& line);

// Reads the command line into the client's state. An empty line shows "本游戏需从游戏大厅中启动！"
// and ends the program; a field that cannot be converted is a run-time error, and so is a field that the
// line's form needs but lacks (the player form's fields 1-6, the spectator form's fields 1-5 and the
// watched player's id), which counts as empty. The verification text goes only to verification, for the
// login frame.
void ReadCommandLine(Client& c, const QString& line, QString& verification);

// Fills the login frame: type 18, the account name from byte 16 and the verification text from byte 32,
// one byte per character. A character that is not a single byte, or a text that runs past the frame,
// is a run-time error.
void FillLoginFrame(Client& c, const QString& verification);

}  // namespace yx
