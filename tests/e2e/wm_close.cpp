// Asks a top-level window to close the way a window manager's close button
// does: a WM_DELETE_WINDOW client message, which the program may answer as it
// likes. (xdotool's windowclose destroys the window instead, which no person
// can do.) Usage: tessaro_wm_close WINDOW-ID (decimal or 0x hex)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

bool gXError = false;

// Xlib's default handler ends the process with its own message; ours reports
// the fault the caller can act on.
int RecordError(Display* display, XErrorEvent* event)
{
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    std::fprintf(stderr, "tessaro_wm_close: X error: %s\n", text);
    gXError = true;
    return 0;
}

bool ParseWindow(const char* text, Window& window)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || value == 0) {
        return false;
    }
    window = static_cast<Window>(value);
    return true;
}

// A program that does not list WM_DELETE_WINDOW would not expect the message.
bool Accepts(Display* display, Window window, Atom protocol)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count)) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || protocols[i] == protocol;
    }
    XFree(protocols);
    return found;
}

void SendDelete(Display* display, Window window, Atom wmProtocols, Atom wmDeleteWindow)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = wmProtocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(wmDeleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
}

} // namespace

int main(int argc, char** argv)
{
    Window window = 0;
    if (argc != 2 || !ParseWindow(argv[1], window)) {
        std::fprintf(stderr, "usage: tessaro_wm_close WINDOW-ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "tessaro_wm_close: cannot open display '%s'\n", XDisplayName(nullptr));
        return 1;
    }
    XSetErrorHandler(RecordError);
    const Atom wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    int status = 0;
    if (!Accepts(display, window, wmDeleteWindow)) {
        // A window that is gone has been reported by the error handler already.
        if (!gXError) {
            std::fprintf(stderr, "tessaro_wm_close: window %s does not take WM_DELETE_WINDOW\n", argv[1]);
        }
        status = 1;
    } else {
        SendDelete(display, window, wmProtocols, wmDeleteWindow);
        // Errors come back only once the request has reached the server.
        XSync(display, False);
        status = gXError ? 1 : 0;
    }
    XCloseDisplay(display);
    return status;
}
