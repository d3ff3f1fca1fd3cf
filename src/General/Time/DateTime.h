#pragma once

#include "DataStruct/StringBase.h"

namespace ZanLib {

/// A moment in local time.
struct DateTime {
    int year = 0;      ///< four digits
    int month = 0;     ///< 1 to 12
    int day = 0;       ///< 1 to 31
    int weekday = 0;   ///< 0 is Sunday
    int dayOfYear = 0; ///< 1 to 366
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;

    [[nodiscard]] static DateTime Now();

    /// "07.03.2014 09:05:01", or "07.03.2014 09:05:01.042" with the milliseconds.
    [[nodiscard]] String ToString(bool withMilliseconds = false) const;
};

/// The local time now, as `DateTime::ToString` writes it.
[[nodiscard]] String GetDateTimeString(bool withMilliseconds = false);

} // namespace ZanLib
