/* Asks the top-level window with the given title to close, as a window
 * manager's close button does (WM_DELETE_WINDOW), and prints its size. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

/* Searches the window tree depth first and returns the first window with exactly this title that
   is viewable and wide enough, or 0. A window whose title matches but which is hidden or too
   narrow does not end the search: its children are still visited. */
static Window cerca(Display* d, Window w, const char* titolo, int larghezza_minima) {
    char* nome = NULL;
    XWindowAttributes a;
    if (XFetchName(d, w, &nome) && nome) {
        int uguale = strcmp(nome, titolo) == 0;
        XFree(nome);
        if (uguale && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && a.width >= larghezza_minima)
            return w;
    }
    Window radice, genitore, *figli = NULL;
    unsigned int n = 0;
    Window trovata = 0;
    if (XQueryTree(d, w, &radice, &genitore, &figli, &n)) {
        for (unsigned int i = 0; i < n && !trovata; ++i) trovata = cerca(d, figli[i], titolo, larghezza_minima);
        if (figli) XFree(figli);
    }
    return trovata;
}

/* Exits with 2 on wrong usage or when no display opens, with 1 when no window matches, and with 0
   otherwise. */
int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: chiudi_finestra TITLE size|close\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    Window w = cerca(d, DefaultRootWindow(d), argv[1], 100);
    if (!w) {
        fprintf(stderr, "no window titled %s\n", argv[1]);
        return 1;
    }
    if (strcmp(argv[2], "size") == 0) {
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        printf("%dx%d\n", a.width, a.height);
    } else {
        XEvent e;
        memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        /* Format 32 means the data is read as longs, which is why l[0] and l[1] are filled. */
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
    }
    /* Closing the display also flushes the output buffer, so the queued close request is sent
       before the program ends. */
    XCloseDisplay(d);
    return 0;
}
