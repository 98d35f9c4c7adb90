/*
 * Plays the source side of an XDND drag, so a test can drop files on a window without a real
 * pointer drag. TakesDrops only checks that a window carries a one-atom XdndAware property.
 * DropFiles owns the XdndSelection through a hidden window of its own, sends XdndEnter and
 * XdndPosition, and then polls its event queue. In that loop it answers selection requests with
 * the file list, sends XdndDrop when the target accepts, and stops on refusal or XdndFinished.
 * XdndLeave follows whenever no XdndFinished came, and the hidden window is destroyed on every
 * path.
 */
#include "xdnd_source.h"

#include "support/WaitUntil.h"

#include <X11/Xatom.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace desktop_test {
namespace {

// Goes into the top byte of XdndEnter's second long: 5 << 24.
constexpr long kProtocolVersion = 5;

Atom Named(Display* x, const char* name)
{
    return XInternAtom(x, name, False);
}

// With an empty event mask, XSendEvent delivers the message to the client that created the window;
// the flush sends it at once, since the caller may go straight to waiting for an answer.
void Send(Display* x, Window to, const char* type, const std::array<long, 5>& data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = x;
    event.xclient.window = to;
    event.xclient.message_type = Named(x, type);
    event.xclient.format = 32;
    for (std::size_t n = 0; n < data.size(); ++n)
        event.xclient.data.l[n] = data[n];
    XSendEvent(x, to, False, NoEventMask, &event);
    XFlush(x);
}

// "file://" and the absolute path, every byte outside the plain ones escaped.
std::string UriList(const std::vector<std::filesystem::path>& files)
{
    std::string list;
    for (const std::filesystem::path& file : files) {
        list += "file://";
        // Taken as unsigned char, bytes above 127 stay positive for isalnum and %02X; a space
        // becomes %20, and a byte 0xC3 becomes %C3.
        for (const unsigned char c : std::filesystem::absolute(file).string()) {
            if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
                list += static_cast<char>(c);
            } else {
                // Room for '%', two hex digits and the terminator.
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", c);
                list += escaped;
            }
        }
        // Each URI ends in CR LF, as text/uri-list lines do.
        list += "\r\n";
    }
    return list;
}

// Hands the list to the window that asked for the selection.
void AnswerRequest(Display* x, const XSelectionRequestEvent& request, Atom uriList, const std::string& list)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = x;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    // Only a uri-list request that names a property gets the data, written as 8-bit bytes; any
    // other request is answered with property None, which tells the requestor there is nothing.
    if (request.target == uriList && request.property != None) {
        XChangeProperty(x, request.requestor, request.property, uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        reply.xselection.property = request.property;
    }
    XSendEvent(x, request.requestor, False, NoEventMask, &reply);
    XFlush(x);
}

}  // namespace

bool TakesDrops(Display* x, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // One long is read; the version number inside is not compared, only the type and count.
    const int status = XGetWindowProperty(x, window, Named(x, "XdndAware"), 0, 1, False, XA_ATOM, &type, &format,
                                          &count, &after, &data);
    const bool aware = status == Success && type == XA_ATOM && count == 1;
    if (data != nullptr)
        XFree(data);
    return aware;
}

bool DropFiles(Display* x, Window target, int rootX, int rootY, const std::vector<std::filesystem::path>& files,
               std::chrono::milliseconds timeout)
{
    const Atom uriList = Named(x, "text/uri-list");
    const std::string list = UriList(files);
    // A 1x1 window that is never mapped; it gives this connection a selection owner and an address
    // for XdndStatus and XdndFinished.
    const Window source = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(x, Named(x, "XdndSelection"), source, CurrentTime);
    const long from = static_cast<long>(source);
    // Bit 0 of the second long stays clear, so the target takes the offered types from the three
    // slots that follow, of which only the first is set.
    Send(x, target, "XdndEnter", {from, kProtocolVersion << 24, static_cast<long>(uriList), 0, 0});
    // The root point is packed x high, y low: (300, 200) gives 300 << 16 | 200 = 19661000; copy is
    // the action asked for.
    Send(x, target, "XdndPosition",
         {from, 0, (static_cast<long>(rootX) << 16) | rootY, CurrentTime,
          static_cast<long>(Named(x, "XdndActionCopy"))});

    bool finished = false;
    bool refused = false;
    // Drains only events already queued, so WaitUntil can poll it every 10 ms without blocking in
    // XNextEvent; events for other windows are read and dropped.
    const auto answer = [&] {
        while (!finished && !refused && XPending(x) != 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == SelectionRequest) {
                AnswerRequest(x, event.xselectionrequest, uriList, list);
            } else if (event.type == ClientMessage && event.xclient.window == source) {
                const Atom type = event.xclient.message_type;
                if (type == Named(x, "XdndStatus")) {
                    // Bit 0 of the second long says the target accepts; the drop then makes the
                    // target ask for the selection, which this same loop answers.
                    if ((event.xclient.data.l[1] & 1) != 0)
                        Send(x, target, "XdndDrop", {from, 0, CurrentTime, 0, 0});
                    else
                        refused = true;
                } else if (type == Named(x, "XdndFinished")) {
                    finished = true;
                }
            }
        }
        return finished || refused;
    };
    test_support::WaitUntil(answer, timeout, std::chrono::milliseconds(10));
    // Reached on refusal or timeout, so the target hears the drag has ended; the result is true
    // only after XdndFinished.
    if (!finished)
        Send(x, target, "XdndLeave", {from, 0, 0, 0, 0});
    XDestroyWindow(x, source);
    XFlush(x);
    return finished;
}

}  // namespace desktop_test
