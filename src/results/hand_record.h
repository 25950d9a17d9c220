// The hand record file "info.wl": each finished hand's result board, saved and loaded by hand number.
#pragma once

#include <QString>

namespace yx {

class Client;

// The hand record file: "info.wl" in the program folder, or in the user's own folder once the program
// folder refused to hold it.
QString HandRecordPath(const Client& c);

// Deletes the record file wherever it lives; the next record is tried in the program folder again.
void DeleteHandRecord(Client& c);

// The section of hand n: "juNum:" and the number.
QString RecordSection(int n);

// Writes the eight lists of the result board under the section of hand n, in the user's own folder
// when the program folder cannot take it (with the hands recorded before). A hand whose record can be
// written nowhere is left out and the next hand is tried again; the first such hand is said once a
// run on standard error.
void SaveResultRecord(Client& c, int n);

// Rewrites the eight lists of the result board from the section of hand n, list by list, up to the first
// list the section does not hold. Hand 0 loads nothing; a hand whose record is missing (no count of
// list 0: no such section, or no file to read) shows empty lists.
void LoadResultRecord(Client& c, int n);

// The number of the last finished hand of the history, the section it was saved under (0 for none).
int LastRecordedHand(Client& c);

}  // namespace yx
