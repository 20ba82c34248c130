/* Asks an X window to close the way a window manager's close button does:
 * a WM_DELETE_WINDOW client message. With --moves N the pointer first makes N
 * moves over the window (real moves, as xdotool's mousemove makes them), so
 * that the request arrives behind them. Returns once the X server has sent it
 * all on. Usage: close-window [--moves N] WINDOW-ID */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int usage(const char* program) {
    fprintf(stderr, "usage: %s [--moves N] WINDOW-ID\n", program);
    return 2;
}

/* Each point away from the one before it, so that each makes a move of its own. */
static void movePointerOver(Display* display, Window window, long moves) {
    XWindowAttributes attributes;
    int width = 64, height = 64;
    if (XGetWindowAttributes(display, window, &attributes)) {
        width = attributes.width;
        height = attributes.height;
    }
    int spanX = width > 20 ? width - 20 : 1;
    int spanY = height > 20 ? height - 20 : 1;
    for (long i = 0; i < moves; ++i) {
        XWarpPointer(display, None, window, 0, 0, 0, 0, 10 + (int)(i % spanX),
                     10 + (int)((7 * i) % spanY));
    }
}

static void requestClose(Display* display, Window window) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
}

int main(int argc, char** argv) {
    long moves = 0;
    int next = 1;
    if (argc == 4 && strcmp(argv[1], "--moves") == 0) {
        char* end = NULL;
        moves = strtol(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || moves < 0) {
            return usage(argv[0]);
        }
        next = 3;
    } else if (argc != 2) {
        return usage(argv[0]);
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    Window window = (Window)strtoul(argv[next], NULL, 0);
    movePointerOver(display, window, moves);
    requestClose(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
