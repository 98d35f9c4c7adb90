/*
 * Takes parameter-change SysEx messages from the receiving thread and applies them later through
 * the dispatch engine. Offer parses each message, counts it in m_pending and posts its two id
 * halves and value to the engine; once kMaxPending are outstanding, further changes are only
 * counted in m_dropped. OnPslMessage runs on delivery: it releases a pending slot, logs the drop
 * count when the queue empties, then converts the device id to a parameter address, writes the
 * value into the current target program and broadcasts data-changed, plus a name event for the
 * name characters.
 */
#include "model/ParameterChangeReceiver.h"

#include "model/LocalizedText.h"
#include "model/Program.h"
#include "model/SysExProtocol.h"
#include "model/WindowEvents.h"

#include <string>

namespace {

// Dispatch id for posted changes; OnPslMessage ignores deliveries that carry any other id.
constexpr int kParameterChangeId = 0x41;
// Ids with idHigh 0 and idLow below this count are the name characters, and writing one rebuilds
// the record's name.
constexpr std::int32_t kNameCharacterCount = 8;

}  // namespace

CParameterChangeReceiver::CParameterChangeReceiver(CPslMessageDispatchEngine* engine, CMidiManagerHost* host,
                                                   const CVpProgramAccessor* accessor, const CVpIdConverter* converter)
    : m_engine(engine), m_host(host), m_accessor(accessor), m_converter(converter)
{}

bool CParameterChangeReceiver::Offer(const std::uint8_t* message, std::int32_t length)
{
    ParameterChangeMessage change{};
    if (!ReadParameterChangeMessage(message, length, change))
        return false;
    // The check and the increment are separate atomic steps, so the bound holds because Offer runs
    // on one thread at a time.
    if (m_pending >= kMaxPending) {
        ++m_dropped;
        // Still true: the message was a parameter change, even though it is not applied.
        return true;
    }
    ++m_pending;
    // A failed post leaves the change queued for the engine's next delivery.
    m_engine->Dispatch(this, kParameterChangeId, change.idHigh, change.idLow, change.value, 0, true);
    return true;
}

void CParameterChangeReceiver::ReportDropped()
{
    // exchange(0) reads and clears in one step, so a drop counted meanwhile by Offer goes into
    // this report or the next one, never into both.
    if (const std::uint64_t dropped = m_dropped.exchange(0))
        m_host->LogLine(LocalizedText("ParameterChangesDroppedLog") + " " + std::to_string(dropped));
}

void CParameterChangeReceiver::OnPslMessage(int id, LONG_PTR idHigh, LONG_PTR idLow, LONG_PTR value,
                                            LONG_PTR /*unused*/)
{
    // Decremented before any early return, so every delivery frees its slot, even one whose target
    // has gone; the drop report waits until no change is left pending.
    if (--m_pending == 0)
        ReportDropped();
    CMidiManagerHost::ParameterChangeTarget target{};
    if (id != kParameterChangeId || m_accessor == nullptr || !m_host->GetParameterChangeTarget(target) ||
        target.program == nullptr)
        return;
    DeviceParameterId deviceId{static_cast<std::uint32_t>(idHigh), static_cast<std::uint32_t>(idLow)};
    ParameterAddress address{};
    // Negative halves would have wrapped in the unsigned casts above; they are rejected here
    // before the converter is consulted.
    if (idHigh < 0 || idLow < 0 || !m_converter->FromDeviceId(deviceId, address))
        return;
    m_accessor->SetValue(target.program, address, static_cast<std::int32_t>(value));
    m_host->Broadcast(kEventProgramDataChanged, target.programNumber, -1, target.owner, target.programNumber);
    // Example: idHigh 0, idLow 3 is the fourth name character, so the name is rebuilt; idLow 8, or
    // any idHigh other than 0, only gets the data-changed event.
    if (idHigh == 0 && idLow < kNameCharacterCount) {
        UpdateProgramRecordName(*target.program);
        // The name event, which the program list redraws its row for; a
        // replaced program would make every window take it up anew.
        m_host->Broadcast(kEventNameChanged, target.programNumber, 0, -1, 0);
    }
}
