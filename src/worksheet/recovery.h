// Keeping the recovery file level with the session in idle time, and what a
// copy of unsaved work holds of the cell being typed. The program's keyboard
// asks when the next write is due and runs it while it waits for a key, so
// a key press never waits for the disk.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

#include "ui/program.h"

namespace sumtrail {

using RecoveryClock = std::chrono::steady_clock;

// A write comes no sooner than this after the last key, and no later than
// the other bound after the first change the file has not caught up with.
inline constexpr std::chrono::milliseconds kRecoveryPause{300};
inline constexpr std::chrono::milliseconds kRecoveryLatest{2000};

void noteKeyStruck(Program& program, RecoveryClock::time_point now);
// When the file should next be brought level with the session; nothing
// while it is, or while no recovery files are kept.
std::optional<RecoveryClock::time_point> recoveryDue(Program& program, RecoveryClock::time_point now);
// Brings the file level: the whole tape (with the cell being typed) while
// there is unsaved work, the file removed once there is none and this run
// wrote it. The file follows the session when its name changed (a save under
// a new name, ZAP, a resume). A write that fails is noted for the worksheet
// to tell and tried again in the idle time after the next key.
void keepRecovery(Program& program, RecoveryClock::time_point now);

// Says on the worksheet's message line, in the error colour, why the work
// cannot be kept, once until a write succeeds again; true when it did. The
// worksheet calls it where it writes its own message line, never the idle
// wait, which only notes what happened.
bool showRecoveryWarning(Program& program);

enum class SlotClaim { Taken, Locked, None };
struct ClaimedSlot {
  SlotClaim claim = SlotClaim::None;
  pid_t holder = 0;  // with Locked: the process that keeps the session's file
};
// Chooses and locks the recovery file of the session as it is named now,
// letting the one before go (removed when this run wrote it). With
// offerExisting an untitled session takes the first free slot even when it
// holds a file of an earlier run, so that file can be offered; otherwise such
// slots are passed over.
ClaimedSlot claimRecoverySlot(Program& program, bool offerExisting);
// The running program, other than this one, that keeps the recovery file of
// the session file at path (code page 437); 0 when none does, or when no
// recovery files are kept. Asked before that file takes the session's place,
// so that the session can stay as it is.
pid_t recoveryHolder(const Program& program, const std::string& path);
// At a quit: the file this run wrote is removed and the lock given up.
void releaseRecovery(Program& program);
// At an end from outside: the lock is given up and the file stays, for the
// next start to offer.
void leaveRecoveryFile(Program& program);

// The session file's text of the tape, with the cell being typed as it
// stands when the cell would take it (a label always, an operator or number
// that passes the entry checks), so the copy can always be read.
std::string sessionTextWithTyping(Program& program);
// The same typing stored for good, for the emergency copy of a run that is
// ending.
void storeTypingForCopy(Program& program);

}  // namespace sumtrail
