#pragma once

// The user's languages as a Linux desktop gives them, read by gettext's rules
// so that the wizard speaks what the user's other programs speak.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The value of an environment variable; empty when it is not set.
using TEnvironmentLookup = std::function<std::string(std::string_view name)>;

// The process's own environment.
std::string ProcessEnvironmentVariable(std::string_view name);

// The languages asked for, most wanted first, as tags written in the
// environment. The locale for messages is the first non-empty of LC_ALL,
// LC_MESSAGES and LANG; LANGUAGE, a list split by ":", comes before it but
// counts only while that locale is not "C" or "POSIX", as gettext has it. No
// languages at all when the locale asks for none.
std::vector<std::string> GettextLanguagePreferences(const TEnvironmentLookup& lookup);
