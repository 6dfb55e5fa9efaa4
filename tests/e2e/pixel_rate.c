/* pixel_rate X Y SECONDS: watch one pixel of the root window for SECONDS and print how
   often a second it changed colour, and the colours it showed: "RATE COLOUR...".
   Reading one pixel from the X server takes far less than a display's frame, so each
   change of the pixel is seen. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: pixel_rate X Y SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "pixel_rate: no display\n");
        return 1;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const double seconds = atof(argv[3]);
    const Window root = DefaultRootWindow(display);
    unsigned long seen[16];
    int seenCount = 0;
    long changes = 0;
    unsigned long last = 0;
    int first = 1;
    const double start = Now();
    while (Now() - start < seconds) {
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) break;
        const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFFul;
        XDestroyImage(image);
        if (!first && p != last) ++changes;
        first = 0;
        last = p;
        int known = 0;
        for (int i = 0; i < seenCount; ++i) known |= seen[i] == p;
        if (!known && seenCount < 16) seen[seenCount++] = p;
    }
    printf("%.1f", (double)changes / (Now() - start));
    for (int i = 0; i < seenCount; ++i) printf(" %06lX", seen[i]);
    printf("\n");
    XCloseDisplay(display);
    return 0;
}
