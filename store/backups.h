#pragma once
// Copies of location.map kept in a folder "backups" beside it, so that a player can go back to
// yesterday's locations, or to the ones before a delete.

#include "location_file.h"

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
    /** How many copies stay: every daily one of the last dailyDays days (today included),
     *  and no more than total copies of both kinds together. */
    static constexpr int dailyDays = 7;
    static constexpr int total = 20;

    enum class Kind { Daily, BeforeDelete };

    /** The backups of the file at mapPath, in a folder "backups" beside the file a save
     *  replaces (a link's target). */
    explicit Backups(std::string mapPath);

    /** Copies the file as it is now: a daily copy when there is none of the day of now yet, a
     *  copy before a delete always. The copy is written to a temporary file, flushed to disk and
     *  renamed to its name; then the copies beyond those kept are removed. Nothing is done, with
     *  success, when there is no file to copy. */
    FileResult take(Kind kind, std::time_t now);

    /** The names of the copies, in the order they were made. */
    std::vector<std::string> copies() const;

    /** The folder the copies are in. */
    std::string folder() const;

private:
    std::string mapPath_;
    std::string takenDay_; // "YYYYMMDD" of the last daily copy this object found or made

    void removeOld(std::time_t now) const;
};
