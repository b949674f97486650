/* A window manager slow to frame its windows, for the end-to-end scripts: each
 * window mapped goes at once into a frame window of 1x1 pixel, as a busy window
 * manager has it while it makes the frame, and that frame gets its size and its
 * extents (_NET_FRAME_EXTENTS) only DELAY milliseconds later. A window keeps its
 * client area where it asked (static gravity); the frame is drawn around it, with
 * no border or title bar for a window that asks for no decorations (_MOTIF_WM_HINTS).
 *
 * Usage: slowwm DELAY   (prints "ready" once it manages the screen) */
#include <xcb/xcb.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { LEFT = 1, RIGHT = 1, TOP = 24, BOTTOM = 1, MAX_WINDOWS = 512 };

struct managed {
    xcb_window_t client, frame;
    int x, y, w, h;  /* the client area, on the screen */
    int left, right, top, bottom; /* the frame's extents */
    long long due;   /* when the frame gets its size; 0 once it has it */
};

static xcb_connection_t *c;
static xcb_screen_t *screen;
static xcb_atom_t frameExtents, motifHints;
static struct managed wins[MAX_WINDOWS];
static int count;
static long long delayMs;

static long long nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

static xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_NONE;
    free(r);
    return a;
}

static struct managed *find(xcb_window_t client)
{
    for (int i = 0; i < count; ++i)
        if (wins[i].client == client)
            return &wins[i];
    return NULL;
}

/* Tells the client where its area is on the screen, as a window manager does after it moved the frame. */
static void tellPlace(const struct managed *m)
{
    xcb_configure_notify_event_t e;
    memset(&e, 0, sizeof e);
    e.response_type = XCB_CONFIGURE_NOTIFY;
    e.event = m->client;
    e.window = m->client;
    e.x = m->x;
    e.y = m->y;
    e.width = m->w;
    e.height = m->h;
    xcb_send_event(c, 0, m->client, XCB_EVENT_MASK_STRUCTURE_NOTIFY, (const char *)&e);
}

/* Whether the window asks for no decorations: flags with MWM_HINTS_DECORATIONS, decorations 0. */
static int undecorated(xcb_window_t client)
{
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, client, motifHints, XCB_ATOM_ANY, 0, 5), NULL);
    int none = 0;
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 12) {
        const uint32_t *hints = xcb_get_property_value(r);
        none = (hints[0] & 2) && hints[2] == 0;
    }
    free(r);
    return none;
}

/* The frame as it is once made: around the client area, its extents told. */
static void sizeFrame(struct managed *m)
{
    const uint32_t frame[] = {m->x - m->left, m->y - m->top, m->w + m->left + m->right, m->h + m->top + m->bottom};
    xcb_configure_window(c, m->frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                          | XCB_CONFIG_WINDOW_HEIGHT, frame);
    const uint32_t inside[] = {m->left, m->top, m->w, m->h};
    xcb_configure_window(c, m->client, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                           | XCB_CONFIG_WINDOW_HEIGHT, inside);
    const uint32_t extents[] = {m->left, m->right, m->top, m->bottom};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m->client, frameExtents, XCB_ATOM_CARDINAL, 32, 4, extents);
    tellPlace(m);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, m->client, XCB_CURRENT_TIME);
    m->due = 0;
}

static void mapRequest(xcb_window_t client)
{
    struct managed *m = find(client);
    if (m) {
        xcb_map_window(c, client);
        xcb_map_window(c, m->frame);
        if (!m->due)
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, client, XCB_CURRENT_TIME);
        return;
    }
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, client), NULL);
    if (!g || count == MAX_WINDOWS) {
        free(g);
        xcb_map_window(c, client);
        return;
    }
    m = &wins[count++];
    m->client = client;
    m->x = g->x;
    m->y = g->y;
    m->w = g->width;
    m->h = g->height;
    free(g);
    const int plain = undecorated(client);
    m->left = plain ? 0 : LEFT;
    m->right = plain ? 0 : RIGHT;
    m->top = plain ? 0 : TOP;
    m->bottom = plain ? 0 : BOTTOM;
    m->frame = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m->frame, screen->root, m->x, m->y, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    xcb_change_save_set(c, XCB_SET_MODE_INSERT, client);
    xcb_reparent_window(c, client, m->frame, 0, 0);
    xcb_map_window(c, client);
    xcb_map_window(c, m->frame);
    m->due = nowMs() + delayMs;
}

static void configureRequest(const xcb_configure_request_event_t *e)
{
    struct managed *m = find(e->window);
    if (!m) {
        uint32_t values[7];
        int n = 0;
        if (e->value_mask & XCB_CONFIG_WINDOW_X) values[n++] = (uint32_t)e->x;
        if (e->value_mask & XCB_CONFIG_WINDOW_Y) values[n++] = (uint32_t)e->y;
        if (e->value_mask & XCB_CONFIG_WINDOW_WIDTH) values[n++] = e->width;
        if (e->value_mask & XCB_CONFIG_WINDOW_HEIGHT) values[n++] = e->height;
        if (e->value_mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[n++] = e->border_width;
        if (e->value_mask & XCB_CONFIG_WINDOW_SIBLING) values[n++] = e->sibling;
        if (e->value_mask & XCB_CONFIG_WINDOW_STACK_MODE) values[n++] = e->stack_mode;
        xcb_configure_window(c, e->window, e->value_mask, values);
        return;
    }
    if (e->value_mask & XCB_CONFIG_WINDOW_X) m->x = e->x;
    if (e->value_mask & XCB_CONFIG_WINDOW_Y) m->y = e->y;
    if (e->value_mask & XCB_CONFIG_WINDOW_WIDTH) m->w = e->width;
    if (e->value_mask & XCB_CONFIG_WINDOW_HEIGHT) m->h = e->height;
    if (m->due) {
        /* Not framed yet: the 1x1 frame sits where the client area is. */
        const uint32_t at[] = {m->x, m->y};
        xcb_configure_window(c, m->frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
        const uint32_t size[] = {m->w, m->h};
        xcb_configure_window(c, m->client, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        tellPlace(m);
    } else {
        sizeFrame(m);
    }
}

static void forget(xcb_window_t client, int destroyed)
{
    struct managed *m = find(client);
    if (!m)
        return;
    if (!destroyed) {
        xcb_unmap_window(c, m->frame);
        return;
    }
    xcb_destroy_window(c, m->frame);
    *m = wins[--count];
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    delayMs = atoll(argv[1]);
    c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c))
        return 1;
    screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t *err = xcb_request_check(
        c, xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &mask));
    if (err)
        return 1;
    frameExtents = atom("_NET_FRAME_EXTENTS");
    motifHints = atom("_MOTIF_WM_HINTS");
    const xcb_atom_t supported = atom("_NET_SUPPORTED");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, supported, XCB_ATOM_ATOM, 32, 1, &frameExtents);
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, check, XCB_ATOM_WINDOW, 32, 1, &screen->root);
    xcb_flush(c);
    printf("ready\n");
    fflush(stdout);
    struct pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        xcb_generic_event_t *ev;
        while ((ev = xcb_poll_for_event(c))) {
            switch (ev->response_type & 0x7f) {
            case XCB_MAP_REQUEST:
                mapRequest(((xcb_map_request_event_t *)ev)->window);
                break;
            case XCB_CONFIGURE_REQUEST:
                configureRequest((xcb_configure_request_event_t *)ev);
                break;
            case XCB_UNMAP_NOTIFY: {
                const xcb_unmap_notify_event_t *u = (xcb_unmap_notify_event_t *)ev;
                if (u->event != screen->root)
                    forget(u->window, 0);
                break;
            }
            case XCB_DESTROY_NOTIFY:
                forget(((xcb_destroy_notify_event_t *)ev)->window, 1);
                break;
            default:
                break;
            }
            free(ev);
        }
        if (xcb_connection_has_error(c))
            return 0;
        const long long now = nowMs();
        long long wait = -1;
        for (int i = 0; i < count; ++i) {
            if (wins[i].due && wins[i].due <= now)
                sizeFrame(&wins[i]);
            if (wins[i].due && (wait < 0 || wins[i].due - now < wait))
                wait = wins[i].due - now;
        }
        xcb_flush(c);
        poll(&fd, 1, wait < 0 ? -1 : (int)wait);
    }
}
