#include "Driver.h"

#include <cstdint>
#include <emscripten.h>
#include <stdexcept>
#include <string>

// The page side of the bridge. A request goes out through the runner's
// binding (tessaroRunner, which the runner adds to every page) and waits for
// the runner to call tessaroDriverAnswer with the same number. The answer is
// the empty string when the request was carried out, else what went wrong.
// A picture's pixels wait in the page until web_drv_take_pixels copies them.
// clang-format off
EM_JS(void, web_drv_install, (), {
    if (globalThis.tessaroDriverAnswer) {
        return;
    }
    const waiting = new Map();
    let next = 0;
    globalThis.tessaroDriverSend = (request) => new Promise((resolve) => {
        next += 1;
        waiting.set(next, resolve);
        tessaroRunner(JSON.stringify({ kind: "driver", id: next, request: request }));
    });
    globalThis.tessaroDriverAnswer = (id, answer) => {
        const resolve = waiting.get(id);
        waiting.delete(id);
        resolve(answer);
    };
});

EM_ASYNC_JS(int, web_drv_call, (const char* request, char* error, int errorSize), {
    const answer = await tessaroDriverSend(JSON.parse(UTF8ToString(request)));
    if (answer.error) {
        stringToUTF8(answer.error, error, errorSize);
        return -1;
    }
    if (answer.pixels !== undefined) {
        const text = atob(answer.pixels);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) {
            bytes[i] = text.charCodeAt(i);
        }
        globalThis.tessaroDriverPixels = { width: answer.width, height: answer.height, bytes: bytes };
    }
    return 0;
});

EM_JS(int, web_drv_pixels_width, (), { return tessaroDriverPixels.width; });
EM_JS(int, web_drv_pixels_height, (), { return tessaroDriverPixels.height; });
// Copies the waiting picture's RGBA bytes into the program's memory and lets it go.
EM_JS(void, web_drv_take_pixels, (std::uint8_t* target), {
    HEAPU8.set(tessaroDriverPixels.bytes, target);
    tessaroDriverPixels = null;
});
// clang-format on

namespace {

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += hex[(c >> 4) & 0xF];
            quoted += hex[c & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

void Call(const std::string& request)
{
    web_drv_install();
    char error[512] = {};
    if (web_drv_call(request.c_str(), error, sizeof error) != 0) {
        throw std::runtime_error("The test driver failed: " + std::string(error));
    }
}

} // namespace

void DriverKey(const std::string& key, int modifiers, bool held)
{
    Call("{\"action\":\"key\",\"key\":" + Quoted(key) + ",\"modifiers\":" + std::to_string(modifiers)
        + ",\"held\":" + (held ? "true" : "false") + "}");
}

void DriverClick(int x, int y)
{
    Call("{\"action\":\"click\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}");
}

void DriverMove(int x, int y)
{
    Call("{\"action\":\"move\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}");
}

TTestImage DriverScreenshot(int x, int y, int width, int height)
{
    Call("{\"action\":\"screenshot\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y)
        + ",\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) + "}");
    TTestImage image(web_drv_pixels_width(), web_drv_pixels_height());
    std::string rgba(image.Pixels.size() * 4, '\0');
    web_drv_take_pixels(reinterpret_cast<std::uint8_t*>(rgba.data()));
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        const auto byte
            = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(rgba[i * 4 + k])); };
        image.Pixels[i] = 0xFF000000u | (byte(0) << 16) | (byte(1) << 8) | byte(2);
    }
    return image;
}
