#pragma once
// Copies of location.map kept in a folder "backups" beside it, so that a player can go back to
// yesterday's locations, or to the ones before a delete.

#include "location_file.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

/** The backups of one location file. Copies are named
 *  "location-YYYYMMDD-HHMMSS-daily.map" or "location-YYYYMMDD-HHMMSS-before-delete.map" (local
 *  time; "-2", "-3" ... before ".map" for more copies of one second). Only files of these names
 *  are ever removed. */
class Backups
{
public:
    /** How many copies stay: the daily copies of the last dailyDays days (today included), and
     *  the last beforeDeleteKept copies taken before deletes, each kind counted on its own. Past
     *  spaceKept bytes for all of them together, the oldest go, copies before deletes first;
     *  the latest copy of each kind always stays, whatever its size. */
    static constexpr int dailyDays = 7;
    static constexpr int beforeDeleteKept = 10;
    static constexpr std::uintmax_t spaceKept = std::uintmax_t(256) << 20;

    enum class Kind { Daily, BeforeDelete };

    /** The backups of the file at mapPath, in a folder "backups" beside the file a save
     *  replaces (a link's target); space is the bound of the space they take. */
    explicit Backups(std::string mapPath, std::uintmax_t space = spaceKept);

    /** Keeps the file at source (normally the location file just replaced by a save) as a copy
     *  of kind: a daily copy when there is none of the day of now yet, a copy before a delete
     *  always. The copy is a hard link to source where the file system allows one, which takes
     *  no space and cannot be cut short; elsewhere it is written to a temporary file, flushed
     *  to disk and renamed to its name. Then the copies beyond those kept are removed. Nothing
     *  is done, with success, when there is no file at source. */
    FileResult keep(Kind kind, std::time_t now, const std::string &source);

    /** The names of the copies, in the order they were made. */
    std::vector<std::string> copies() const;

    /** The folder the copies are in. */
    std::string folder() const;

private:
    std::string mapPath_;
    std::uintmax_t space_;
    std::string takenDay_; // "YYYYMMDD" of the last daily copy this object found or made

    void removeOld(std::time_t now) const;
};

/** Saves records into file (LocationFile::zapisz) and keeps the file it replaces as the copies
 *  that are due at now: the day's first, and one before a delete when beforeDelete. A copy that
 *  cannot be made never stops the save: the save's result is returned, and the copy's failure,
 *  if any, is put in copyFailure (left as it is otherwise). */
FileResult saveKeepingCopies(LocationFile &file, Backups &backups, const TTabela &records,
                             bool beforeDelete, std::time_t now, FileResult &copyFailure);
