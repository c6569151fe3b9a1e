#pragma once

// The exceptions of the firmware file library. Every failure of reading a
// firmware file throws one of them; callers catch xova_exception and show
// whatHappened(). what() is the standard one and does not carry the text.

#include <QString>
#include <exception>

class xova_exception : public std::exception
{
public:
    explicit xova_exception(const char *message);   // decoded as Latin-1
    explicit xova_exception(const QString &message);
    ~xova_exception() override;

    QString whatHappened() const;

protected:
    QString m_data;
};

// The named file does not exist.
class not_exists_exception : public xova_exception
{
public:
    using xova_exception::xova_exception;
    ~not_exists_exception() override;
};

// The file is damaged or its content is not acceptable.
class bad_format_exception : public xova_exception
{
public:
    using xova_exception::xova_exception;
    ~bad_format_exception() override;
};

// The file's suffix is neither xova nor hex.
class unknown_format_exception : public xova_exception
{
public:
    using xova_exception::xova_exception;
    ~unknown_format_exception() override;
};

// A 16-bit image spans more than one 64 KiB page.
class incorrect_fwtype_exception : public xova_exception
{
public:
    using xova_exception::xova_exception;
    ~incorrect_fwtype_exception() override;
};

// An Intel HEX image reaches above the highest firmware address.
class availability_of_stamp_data : public xova_exception
{
public:
    using xova_exception::xova_exception;
    ~availability_of_stamp_data() override;
};
