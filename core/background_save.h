#pragma once

#include "location_file.h"

#include <QObject>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

/** One worker thread that runs the window's saves, one at a time, so that a keystroke never
 *  waits on the disk. A save is a job that returns the file's result; the result comes back on
 *  the thread that owns this object, through finished(), in the order the jobs ran. */
class BackgroundSave : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundSave(QObject *parent = nullptr);
    /** Waits for the job that runs, if any, without delivering its result. */
    ~BackgroundSave() override;

    /** True from start() until the job's result has been delivered. */
    bool busy() const { return busy_; }

    /** Runs job on the worker. Only while not busy(). */
    void start(std::function<FileResult()> job);

    /** Blocks until the running job has ended and returns its result, which finished() then
     *  does not deliver; nothing when no job runs. */
    std::optional<FileResult> wait();

signals:
    /** The result of a job, delivered on this object's thread once the job has ended. */
    void finished(const FileResult &result);

private:
    void run();
    void deliver();

    std::mutex mutex_;
    std::condition_variable wake_;   // the worker: a job came, or the end
    std::condition_variable done_;   // wait(): the job has ended
    std::function<FileResult()> job_;
    std::optional<FileResult> result_;
    bool stopping_ = false;
    bool busy_ = false; // touched on the owner's thread only
    std::thread thread_; // last: it starts on the members above
};
