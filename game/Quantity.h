#pragma once

#include <QString>

// A number with its noun, in the singular for one: "1 point", "3 points".
inline QString Quantity(qint64 n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}
