// Stands in for the platform's general exception classes: the root class
// `Exception`, the argument errors, the input/output error with the
// file-open error, the list-index error, the abstract-method error and the
// text-to-integer conversion error. Each carries its message only. The
// invalid-cast error stands in for the platform's failed checked class cast.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

class EArgumentException : public Exception {
public:
    explicit EArgumentException(const std::string& message) : Exception(message) {}
};

class EArgumentOutOfRangeException : public EArgumentException {
public:
    explicit EArgumentOutOfRangeException(const std::string& message) : EArgumentException(message) {}
};

// A failed read or write of a file (among them reading past its end).
class EInOutError : public Exception {
public:
    explicit EInOutError(const std::string& message) : Exception(message) {}
};

// A file that cannot be opened for reading or writing.
class EFOpenError : public EInOutError {
public:
    explicit EFOpenError(const std::string& message) : EInOutError(message) {}
};

// An index outside a list (among them a field or line asked for beyond the
// last one).
class EListError : public Exception {
public:
    explicit EListError(const std::string& message) : Exception(message) {}
};

// An operation called on a class that declares it without implementing it.
class EAbstractError : public Exception {
public:
    explicit EAbstractError(const std::string& message) : Exception(message) {}
};

// A text that does not convert to the number asked for.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& message) : Exception(message) {}
};

// Numbers that form no calendar date or time of day (a month outside 1 to 12,
// a day beyond the month, an hour of 24 or more, a year outside 1 to 9999).
// A conversion error, as on the platform, so handlers of conversion errors
// also catch it.
class EDateEncodeError : public EConvertError {
public:
    explicit EDateEncodeError(const std::string& message) : EConvertError(message) {}
};

// An object taken as an instance of a class it does not belong to (the copy
// of a record from a record of another class).
class EInvalidCast : public Exception {
public:
    explicit EInvalidCast(const std::string& message = "Invalid class typecast") : Exception(message) {}
};
