/*
 * Passes the message texts of the error types to their common base and decides when a displayed
 * message gains a full stop.
 */
#include "Errors.h"

EResNotFound::EResNotFound(const std::string& resourceName)
    : Exception("Resource " + resourceName + " not found")
{
}

EJPEG::EJPEG(int errorCode)
    : Exception("JPEG error #" + std::to_string(errorCode))
    , FErrorCode(errorCode)
{
}

EInvalidGraphic::EInvalidGraphic()
    : Exception("Bitmap image is not valid")
{
}

EInvalidCast::EInvalidCast()
    : Exception("Invalid class typecast")
{
}

EOutOfResources::EOutOfResources()
    : Exception("Not enough timers available")
{
}

EOutOfResources::EOutOfResources(const std::string& message)
    : Exception(message)
{
}

EIntOverflow::EIntOverflow()
    : Exception("Integer overflow")
{
}

ERangeError::ERangeError()
    : Exception("Range check error")
{
}

EDivByZero::EDivByZero()
    : Exception("Division by zero")
{
}

std::string MessageWithFullStop(const std::string& message)
{
    // The cast makes Windows-1252 letters above 127 sort after '.' where char is signed. "Done"
    // gains a stop; "Done." and "Done!" do not, and an empty text has no last character to test.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}
