#pragma once

#include <string>
#include <vector>

// Builds an OPTIONS text in the shipped layout from its parts, so that a test
// can change one part and keep the rest well formed.
struct ContentText {
    std::vector<std::string> tipLines = { "first/tip", "second/tip", "#" };
    std::vector<std::string> disclaimerLines = { "Sizes are", "recommendations.", "#" };
    std::string facilityURL = "http://www.example.com";
    std::string faqURL = "http://www.example.com/help/faq.aspx";

    static std::string AnswerBlock(int usage, int room)
    {
        const std::string tag = std::to_string(usage) + std::to_string(room);
        return "Pic" + tag + "\r\nRooms " + tag + "\r\nSize " + tag + "\r\nContents " + tag + "\r\nDescription of\r\n"
            + tag + "\r\n#\r\n\r\n";
    }

    std::string Text() const
    {
        std::string text;
        for (int usage = 1; usage <= 2; ++usage) {
            for (int room = 0; room < 6; ++room) {
                text += AnswerBlock(usage, room);
            }
        }
        for (const auto& line : tipLines) {
            text += line + "\r\n";
        }
        text += "\r\n";
        for (const auto& line : disclaimerLines) {
            text += line + "\r\n";
        }
        text += "\r\n" + facilityURL + "\r\n" + faqURL + "\r\n\r\n";
        return text;
    }
};
