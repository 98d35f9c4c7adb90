#pragma once
// The pointer moved and pressed through the X server's test extension, on
// the display that DISPLAY names: the server stamps each press with its own
// time when it happens, as it does a user's.
struct _XDisplay;

namespace xvfb_test {

class ServerPointer
{
public:
    ServerPointer();
    ~ServerPointer();
    ServerPointer(const ServerPointer&) = delete;
    ServerPointer& operator=(const ServerPointer&) = delete;
    bool Opened() const { return display_ != nullptr; }
    // Each returns once the server has made the events.
    void MoveTo(int x, int y);
    void Button(int button, bool down);
    void Click(int button);

private:
    _XDisplay* display_;
};

}  // namespace xvfb_test
