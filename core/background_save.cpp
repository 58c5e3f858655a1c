/*
 * Hands save jobs, one at a time, from the owner's thread to a worker that sleeps until job_ or
 * stopping_ is set. The worker leaves the outcome in result_ under mutex_ and queues deliver() on
 * the owner's thread. Whichever of wait() and deliver() takes result_ first clears busy_; a
 * deliver() that finds nothing returns without a signal.
 */
#include "background_save.h"

#include <QMetaObject>

BackgroundSave::BackgroundSave(QObject *parent) : QObject(parent), thread_([this] { run(); }) {}

BackgroundSave::~BackgroundSave()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundSave::start(std::function<FileResult()> job)
{
    busy_ = true;
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
    }
    wake_.notify_one();
}

std::optional<FileResult> BackgroundSave::wait()
{
    if (!busy_)
        return std::nullopt;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return result_.has_value(); });
    std::optional<FileResult> r = std::move(result_);
    result_.reset();
    busy_ = false;
    return r;
}

void BackgroundSave::run()
{
    for (;;) {
        std::function<FileResult()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || job_; });
            // A job handed over before the end still runs: it holds a change of the player's.
            if (!job_)
                return;
            job = std::move(job_);
            job_ = nullptr;
        }
        // Runs with mutex_ released, so the owner's thread can take the lock while the disk is
        // slow.
        FileResult r = job();
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(r);
        }
        done_.notify_all();
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
    }
}

void BackgroundSave::deliver()
{
    std::optional<FileResult> r;
    {
        std::lock_guard lock(mutex_);
        // wait() may have taken it already.
        if (!result_)
            return;
        r = std::move(result_);
        result_.reset();
    }
    // Cleared before the signal, so that a slot called directly may start() the next job.
    busy_ = false;
    emit finished(*r);
}
