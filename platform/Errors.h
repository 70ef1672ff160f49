#pragma once

#include <stdexcept>
#include <string>

// Base of every error the platform raises. The message is Windows-1252 text,
// shown as it stands by the application's default error handler.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message)
    {
    }
    std::string Message() const { return what(); }
};

class EResNotFound : public Exception {
public:
    explicit EResNotFound(const std::string& resourceName);
};

class EJPEG : public Exception {
public:
    explicit EJPEG(int errorCode);
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

class EInvalidGraphic : public Exception {
public:
    EInvalidGraphic();
};

class EInvalidCast : public Exception {
public:
    EInvalidCast();
};

class EOutOfResources : public Exception {
public:
    // The system refused a timer.
    EOutOfResources();
    // The system refused another resource, which the message names.
    explicit EOutOfResources(const std::string& message);
};

class EIntOverflow : public Exception {
public:
    EIntOverflow();
};

class ERangeError : public Exception {
public:
    ERangeError();
};

class EDivByZero : public Exception {
public:
    EDivByZero();
};

// The text a message box shows for an error message: a full stop is added when
// the message's last character sorts after it.
std::string MessageWithFullStop(const std::string& message);
