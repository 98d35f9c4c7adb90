/*
 * Stands in for the application shell that the MIDI manager calls, recording each call in a public
 * field for tests to inspect. Fields such as portSettings, receiving and target supply the answers
 * the manager reads back. Log lines and the monitor texts are written under a mutex because they
 * may arrive from the MIDI thread, and LogLine wakes WaitForLog through a condition variable. The
 * other fields are plain, so tests read them on the thread that drove the call. The hooks onBox
 * and onProgress let a test act at the moment a box shows or progress moves.
 */
#pragma once
// Records what the MIDI manager asks of the application shell.
#include "model/MidiManagerHost.h"

#include <platform/kernel.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class FakeMidiHost : public CMidiManagerHost
{
public:
    struct MessageBox
    {
        int style;
        std::string title;
        std::string text;
        bool operator==(const MessageBox&) const = default;
    };

    // Lines may come from the MIDI thread too; read those with WaitForLog.
    void LogLine(const std::string& line) override
    {
        std::lock_guard lock(m_mutex);
        log.push_back(line);
        m_logged.notify_all();
    }
    // The log once it holds at least count lines, or as it is when a few
    // seconds passed without.
    std::vector<std::string> WaitForLog(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        // The predicate is checked again after the five-second limit, so on time-out the caller
        // gets whatever the log holds, shorter than count, rather than an error. The vector is
        // copied while the lock is held.
        m_logged.wait_for(lock, std::chrono::seconds(5), [&] { return log.size() >= count; });
        return log;
    }
    int ShowMessageBox(int style, const std::string& title, const std::string& text) override
    {
        boxes.push_back({style, title, text});
        if (onBox)
            onBox();
        // Every box answers 1 whatever its style, so the manager sees the same reply from each
        // one.
        return 1;
    }
    void OpenProgressDialog(const std::string& title, std::function<void()> onCancel) override
    {
        progressTitle = title;
        cancel = std::move(onCancel);
        progressOpen = true;
        ++progressOpenCount;
    }
    void SetProgressText(const std::string& text) override { progressTexts.push_back(text); }
    void SetProgress(std::int32_t position, std::int32_t total) override
    {
        progress.push_back({position, total});
        if (onProgress)
            onProgress(position);
    }
    void CloseProgressDialog() override { progressOpen = false; }
    void PauseTimer() override { timerPaused = true; }
    void ResumeTimer() override { timerPaused = false; }
    PortSettings GetPortSettings() override { return portSettings; }
    void WriteMidiMonitorLine(MonitorLine line, const std::string& text) override
    {
        std::lock_guard lock(m_mutex);
        (line == MonitorLine::Received ? m_received : sent) = text;
    }
    bool IsReceivingParameterChanges() override { return receiving; }
    bool GetParameterChangeTarget(ParameterChangeTarget& out) override
    {
        // A target whose program pointer is null counts as no target, so the value-initialised
        // target{} makes the manager see none.
        if (target.program == nullptr)
            return false;
        out = target;
        return true;
    }
    void SetParameterChangeTarget(const ParameterChangeTarget& newTarget) override { target = newTarget; }
    void Broadcast(int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3, LONG_PTR p4) override
    {
        broadcasts.push_back({event, p1, p2, p3, p4});
        // The calling thread is kept beside each broadcast so that tests can check which thread
        // sent it.
        broadcastThreads.push_back(GetCurrentThreadId());
    }
    std::string Received()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

    std::vector<std::string> log;
    std::vector<MessageBox> boxes;
    std::string progressTitle;
    std::vector<std::string> progressTexts;
    std::vector<std::pair<std::int32_t, std::int32_t>> progress;
    std::function<void()> cancel;
    std::function<void(std::int32_t position)> onProgress;
    std::function<void()> onBox;  // as each box shows
    bool progressOpen = false;
    int progressOpenCount = 0;
    bool timerPaused = false;
    PortSettings portSettings;
    std::string sent;
    // Atomic so that a test can switch it while another thread reads it through
    // IsReceivingParameterChanges.
    std::atomic<bool> receiving{true};
    ParameterChangeTarget target{};
    std::vector<std::vector<LONG_PTR>> broadcasts;  // message thread only
    std::vector<DWORD> broadcastThreads;

private:
    std::mutex m_mutex;
    std::condition_variable m_logged;
    std::string m_received;
};
