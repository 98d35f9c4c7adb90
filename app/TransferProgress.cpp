#include "app/TransferProgress.h"

#include <platform/dialogs.h>
#include <platform/kernel.h>
#include <platform/messaging.h>

#include <utility>

namespace {

// The mouse messages at the head of the thread's queue, taken in their
// order. Only those over a window's inside are kept, all a double click
// needs: one on a caption, a border or a scroll bar goes, as it would have
// gone to the disabled window. A single range also keeps input taken
// again, once posted back, in its order.
std::vector<MSG> TakeWaitingMouseInput()
{
    std::vector<MSG> kept;
    MSG msg{};
    for (;;) {
        if (PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
            kept.push_back(msg);
        else if (!PeekMessageA(&msg, nullptr, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK, PM_REMOVE))
            return kept;
    }
}

}  // namespace

void CTransferProgress::Open(HWND owner, const std::string& title, std::function<void()> onCancel)
{
    Close();
    Waiting waiting{owner, title, std::move(onCancel), GetTickCount(), std::nullopt, std::nullopt};
    if (m_showDelayMs == 0)
        Show(std::move(waiting));
    else
        m_waiting = std::move(waiting);
}

void CTransferProgress::ShowWhenDue(bool inputWaiting)
{
    if (!m_waiting)
        return;
    const DWORD running = GetTickCount() - m_waiting->openedAt;
    if (running >= m_showDelayMs + (inputWaiting ? kInputGraceMs : 0))
        Show(*std::exchange(m_waiting, std::nullopt));
}

void CTransferProgress::Show(Waiting waiting)
{
    m_keptInput = TakeWaitingMouseInput();
    auto dialog = std::make_unique<CProgressDialog>(std::move(waiting.onCancel));
    if (!dialog->CreateModeless(waiting.owner, 0))
        return;
    m_dialog = std::move(dialog);
    m_dialog->SetTitle(waiting.title);
    if (waiting.text)
        SetText(*waiting.text);
    if (waiting.progress)
        SetProgress(waiting.progress->first, waiting.progress->second);
}

void CTransferProgress::SetText(const std::string& text)
{
    if (m_waiting)
        m_waiting->text = text;
    if (m_dialog)
        m_dialog->SetText(text);
}

void CTransferProgress::SetProgress(std::int32_t position, std::int32_t total)
{
    if (m_waiting)
        m_waiting->progress = std::make_pair(position, total);
    if (m_dialog) {
        m_dialog->SetTotal(total);
        m_dialog->SetPosition(position);
    }
}

bool CTransferProgress::HandleDialogMessage(MSG& msg)
{
    return IsOpen() && IsDialogMessageA(m_dialog->GetHandle(), &msg) != FALSE;
}

void CTransferProgress::Close()
{
    m_waiting.reset();
    if (m_dialog)
        m_dialog->EndDialog(0);
    m_dialog.reset();
    // Posted messages come before later input, so the kept input keeps its place.
    for (const MSG& msg : std::exchange(m_keptInput, {}))
        PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}
