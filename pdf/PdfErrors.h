#pragma once
#include <stdexcept>
#include <string>

namespace fluvora::pdf {

// Every error of the PDF writer; the plain failures of the writer are raised as this class itself.
class EPdfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value or argument is not acceptable.
class EPdfInvalidValue : public EPdfError {
public:
    using EPdfError::EPdfError;
};

// An operation is not allowed in the current state.
class EPdfInvalidOperation : public EPdfError {
public:
    using EPdfError::EPdfError;
};

// A picture that cannot become an image of the file.
class EPdfInvalidImageFormat : public EPdfError {
public:
    using EPdfError::EPdfError;
};

// A font or image creator alias that nothing is registered under.
class EPdfClassNotFound : public EPdfError {
public:
    using EPdfError::EPdfError;
};

// A date text that does not spell a date.
class EPdfConvertError : public EPdfError {
public:
    using EPdfError::EPdfError;
};

// The target file could not be written.
class EPdfFileError : public EPdfError {
public:
    using EPdfError::EPdfError;
};

} // namespace fluvora::pdf
