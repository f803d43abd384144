// Asks X11 windows to close, as a window manager's close button does: sends each the
// WM_DELETE_WINDOW client message. Usage: tst_link_closewindow WINDOW_ID...
// libX11 is loaded at run time, so building the tests needs no X11 headers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace
{

using Window = unsigned long;
using Atom = unsigned long;
struct Display;

// The client message event of Xlib, laid out as in <X11/Xlib.h>.
struct ClientMessageEvent {
    int type;
    unsigned long serial;
    int sendEvent;
    Display* display;
    Window window;
    Atom messageType;
    int format;
    long data[5];
};
union Event {
    int type;
    ClientMessageEvent clientMessage;
    long pad[24];
};

const int ClientMessage = 33;
const long NoEventMask = 0;

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID...\n", argv[0]);
        return 2;
    }
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (!x11) {
        std::fprintf(stderr, "cannot load libX11: %s\n", dlerror());
        return 1;
    }
    auto openDisplay = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, int)>(dlsym(x11, "XInternAtom"));
    auto sendEvent = reinterpret_cast<int (*)(Display*, Window, int, long, Event*)>(dlsym(x11, "XSendEvent"));
    auto sync = reinterpret_cast<int (*)(Display*, int)>(dlsym(x11, "XSync"));
    auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    if (!openDisplay || !internAtom || !sendEvent || !sync || !closeDisplay) {
        std::fprintf(stderr, "libX11 lacks a function this helper needs\n");
        return 1;
    }
    Display* display = openDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Atom protocols = internAtom(display, "WM_PROTOCOLS", 0);
    const Atom deleteWindow = internAtom(display, "WM_DELETE_WINDOW", 0);
    for (int i = 1; i < argc; ++i) {
        Event event;
        std::memset(&event, 0, sizeof event);
        event.clientMessage.type = ClientMessage;
        event.clientMessage.window = std::strtoul(argv[i], nullptr, 0);
        event.clientMessage.messageType = protocols;
        event.clientMessage.format = 32;
        event.clientMessage.data[0] = static_cast<long>(deleteWindow);
        event.clientMessage.data[1] = 0; // CurrentTime
        sendEvent(display, event.clientMessage.window, 0, NoEventMask, &event);
    }
    sync(display, 0);
    closeDisplay(display);
    return 0;
}
