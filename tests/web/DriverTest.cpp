// The driver and the runner on plain elements of the page, with no backend:
// a trusted click lands where it is asked to, keys arrive with their modifiers
// and repeats, and a picture of the page comes back pixel for pixel.
#include "Driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <emscripten.h>
#include <string>

// The page's elements for these tests, and what reached them: one line per
// event, "type key shift ctrl alt repeat trusted" or "type x y trusted".
// clang-format off
EM_JS(void, web_drv_test_build_page, (), {
    document.body.innerHTML = "";
    document.body.style.margin = "0";
    globalThis.webDrvTestEvents = [];
    const place = (element, left, top, width, height) => {
        element.style.position = "absolute";
        element.style.left = left + "px";
        element.style.top = top + "px";
        element.style.width = width + "px";
        element.style.height = height + "px";
        element.style.boxSizing = "border-box";
        document.body.appendChild(element);
        return element;
    };
    const record = (event) => {
        const trusted = event.isTrusted ? "trusted" : "untrusted";
        if (event.type === "focus") {
            webDrvTestEvents.push("focus " + event.target.id);
        } else if (event.type.startsWith("key")) {
            // The key is written as JSON, so its quotes keep the space bar visible in the line as
            // " ".
            webDrvTestEvents.push([ event.type, event.target.id, JSON.stringify(event.key), event.shiftKey,
                event.ctrlKey, event.altKey, event.repeat, trusted ].join(" "));
        } else {
            webDrvTestEvents.push([ event.type, event.target.id, event.clientX, event.clientY, trusted ].join(" "));
        }
    };
    const button = place(document.createElement("button"), 40, 30, 100, 30);
    button.id = "button";
    button.textContent = "Press";
    button.addEventListener("click", record);
    const pad = place(document.createElement("div"), 200, 30, 60, 60);
    pad.id = "pad";
    pad.addEventListener("mousemove", record);
    for (const id of [ "first", "second" ]) {
        const input = place(document.createElement("input"), 40, id === "first" ? 100 : 140, 120, 24);
        input.id = id;
        input.addEventListener("keydown", record);
        input.addEventListener("focus", record);
    }
    place(document.createElement("div"), 300, 200, 7, 5).style.background = "rgb(200, 30, 70)";
    place(document.createElement("div"), 307, 200, 5, 5).style.background = "rgb(1, 254, 128)";
    document.getElementById("first").focus();
    webDrvTestEvents.length = 0;
});

EM_JS(int, web_drv_test_event_count, (), { return webDrvTestEvents.length; });
// Copies one line as UTF-8, cut to fit size bytes with the closing zero included.
EM_JS(void, web_drv_test_event, (int index, char* text, int size), {
    stringToUTF8(webDrvTestEvents[index], text, size);
});
EM_JS(void, web_drv_test_focus, (const char* id), { document.getElementById(UTF8ToString(id)).focus(); });
EM_JS(void, web_drv_test_clear_events, (), { webDrvTestEvents.length = 0; });
EM_JS(void, web_drv_test_input_value, (const char* id, char* text, int size), {
    stringToUTF8(document.getElementById(UTF8ToString(id)).value, text, size);
});
// clang-format on

namespace {

// Copies the page's list without emptying it. Nothing here yields to the browser, so no event can
// be added between the count and the last copy.
std::vector<std::string> Events()
{
    std::vector<std::string> events;
    for (int i = 0; i < web_drv_test_event_count(); ++i) {
        char text[256] = {};
        web_drv_test_event(i, text, sizeof text);
        events.push_back(text);
    }
    return events;
}

std::string InputValue(const char* id)
{
    char text[256] = {};
    web_drv_test_input_value(id, text, sizeof text);
    return text;
}

// The events the page has had once `count` have arrived, or after two seconds.
std::vector<std::string> EventsOnceThereAre(std::size_t count)
{
    // The steady clock keeps the limit at two seconds even if the system time is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (Events().size() < count && std::chrono::steady_clock::now() < deadline) {
        // Sleeping hands control back to the browser's event loop, which is what delivers the
        // events. A loop that only polled would hold the page up and see nothing new until the
        // deadline.
        emscripten_sleep(5);
    }
    // On a timeout this is whatever did arrive, so the caller's comparison fails and prints the
    // incomplete list.
    return Events();
}

class Driver : public ::testing::Test {
protected:
    // The page is rebuilt for each test, with the input "first" focused and the event list emptied
    // last, so a test's first key goes to "first" and its list starts with its own events.
    void SetUp() override { web_drv_test_build_page(); }
};

TEST_F(Driver, ClickLandsWhereAskedAsTrustedInput)
{
    // The button covers x 40 to 139 and y 30 to 59, its border included, so these two points lie
    // at opposite corners, just inside.
    DriverClick(41, 31);
    DriverClick(139, 59);
    // Just outside the button: no click on it.
    DriverClick(140, 45);
    // The button ends above y 60, so this point lies just below it.
    DriverClick(100, 61);
    std::vector<std::string> clicks;
    for (const std::string& event : EventsOnceThereAre(2)) {
        // Searching backwards from position 0 can match only at the start of the line, so this
        // keeps click lines and drops other events such as focus.
        if (event.rfind("click", 0) == 0) {
            clicks.push_back(event);
        }
    }
    EXPECT_EQ(clicks, (std::vector<std::string> { "click button 41 31 trusted", "click button 139 59 trusted" }));
}

TEST_F(Driver, MoveOnlyMovesThePointer)
{
    // Both points lie in the pad, which covers x 200 to 259 and y 30 to 89, and they differ so
    // that each move raises an event of its own.
    DriverMove(230, 50);
    DriverMove(231, 52);
    const std::vector<std::string> events = EventsOnceThereAre(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "mousemove pad 230 50 trusted");
    EXPECT_EQ(events[1], "mousemove pad 231 52 trusted");
    EXPECT_EQ(InputValue("first"), "");
}

TEST_F(Driver, KeysCarryTheirModifiers)
{
    DriverKey("a");
    DriverKey("b", kDriverShift);
    DriverKey(" ");
    DriverKey("End", kDriverCtrl);
    DriverKey("ArrowDown", kDriverAlt);
    // Five keys make eight lines, because Shift, Control and Alt each raise a keydown of their own
    // before the key they modify. That keydown already reports its own modifier as true.
    EXPECT_EQ(EventsOnceThereAre(8),
        (std::vector<std::string> {
            "keydown first \"a\" false false false false trusted",
            "keydown first \"Shift\" true false false false trusted",
            "keydown first \"B\" true false false false trusted",
            "keydown first \" \" false false false false trusted",
            "keydown first \"Control\" false true false false trusted",
            "keydown first \"End\" false true false false trusted",
            "keydown first \"Alt\" false false true false trusted",
            "keydown first \"ArrowDown\" false false true false trusted",
        }));
    // Only three of the keys type anything: a, the shifted b as a capital, and the space. End and
    // ArrowDown leave the text alone.
    EXPECT_EQ(InputValue("first"), "aB ");
}

TEST_F(Driver, TabMovesTheFocusBothWays)
{
    DriverKey("Tab");
    DriverKey("Tab", kDriverShift);
    // The five are Tab on "first", focus on "second", then Shift and Tab on "second", and focus
    // back on "first". The two keydowns in the middle are counted but not compared.
    const std::vector<std::string> events = EventsOnceThereAre(5);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0], "keydown first \"Tab\" false false false false trusted");
    EXPECT_EQ(events[1], "focus second");
    EXPECT_EQ(events[4], "focus first");
}

TEST_F(Driver, HeldKeyRepeatsBeforeItIsReleased)
{
    web_drv_test_focus("second");
    // Moving the focus by script records a focus line too, which would otherwise come before the
    // three keydowns expected below.
    web_drv_test_clear_events();
    DriverKey("x", 0, true);
    // A second key after the held one shows where the repeats end: a further x would stand before
    // the y in both the events and the text.
    DriverKey("y");
    EXPECT_EQ(EventsOnceThereAre(3),
        (std::vector<std::string> {
            "keydown second \"x\" false false false false trusted",
            "keydown second \"x\" false false false true trusted",
            "keydown second \"y\" false false false false trusted",
        }));
    EXPECT_EQ(InputValue("second"), "xxy");
}

TEST_F(Driver, ScreenshotIsThePagesPixels)
{
    // Two columns of each colour, with the page's white around them.
    const TTestImage image = DriverScreenshot(305, 199, 4, 7);
    // The picture comes in device pixels, so 4 by 7 holds at one device pixel to a CSS pixel. The
    // check also stops the test before the loops read outside a picture of another size.
    ASSERT_EQ(image.Width, 4);
    ASSERT_EQ(image.Height, 7);
    for (int y = 0; y < 7; ++y) {
        // The picture starts at page row 199 and the blocks cover rows 200 to 204, so rows 1 to 5
        // are coloured and rows 0 and 6 are white.
        const bool inside = y >= 1 && y <= 5;
        for (int x = 0; x < 4; ++x) {
            // The picture starts at page column 305 and the colours meet at 307, so columns 0 and
            // 1 show rgb(200, 30, 70), which is 0xFFC81E46, and columns 2 and 3 show rgb(1, 254,
            // 128), which is 0xFF01FE80.
            const std::uint32_t expected = !inside ? 0xFFFFFFFFu : x < 2 ? 0xFFC81E46u : 0xFF01FE80u;
            EXPECT_EQ(image.Pixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

} // namespace
