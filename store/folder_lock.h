#pragma once
// One window per map: an advisory lock on the folder that holds the data file, taken at start-up
// and held until the program ends, so that a second window cannot overwrite the changes of the
// first with its own older list.

#include <string>

class FolderLock
{
public:
    enum class State {
        Held,       // this process holds the lock
        Busy,       // another running program holds it
        Unavailable // the folder cannot be opened or locked (say, a file system without locks)
    };

    /** Locks the folder of dataFile (flock on the folder itself, so no lock file is left
     *  behind; released by the system when the process ends, however it ends), and, when
     *  dataFile is a link, the folder of the file it leads to, where saves write: two folders
     *  linking to one file are one map. Busy when either is held by another program. Never waits.
     *  When the lock is held, the temporary files that killed saves left beside dataFile are
     *  removed. */
    static FolderLock take(const std::string &dataFile = "location.map");

    FolderLock(FolderLock &&other) noexcept;
    FolderLock &operator=(FolderLock &&other) noexcept;
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock();

    State state() const { return state_; }
    /** The folder, as an absolute path where it can be found, for messages; when the lock is
     *  Busy, the folder that another program holds. */
    const std::string &folder() const { return folder_; }
    /** The map file in folder(): dataFile, or the file its link leads to. */
    const std::string &mapFile() const { return mapFile_; }
    /** The errno of a failure when state() is Unavailable. */
    int error() const { return error_; }

private:
    FolderLock() = default;
    int fd_ = -1;
    int targetFd_ = -1; // the folder of a link's target, when that is another folder
    State state_ = State::Unavailable;
    std::string folder_;
    std::string mapFile_;
    int error_ = 0;
};
