// The hand record file "info.wl": each finished hand's result board, saved and loaded by hand number.
#pragma once

#include <QString>

namespace yx {

class Client;

// The section of hand n: "juNum:" and the number.
QString RecordSection(int n);

// Writes the eight lists of the result board under the section of hand n. Failures leave no record.
void SaveResultRecord(Client& c, int n);

// Rewrites the eight lists of the result board from the section of hand n, list by list, up to the first
// list the section does not hold. Hand 0 loads nothing.
void LoadResultRecord(Client& c, int n);

// The number of the last finished hand of the history, the section it was saved under (0 for none).
int LastRecordedHand(Client& c);

}  // namespace yx
