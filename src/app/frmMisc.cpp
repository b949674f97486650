/*
 * Reads a whole file through TextCodec and returns only its decoded text, or nothing when the read
 * fails.
 */
#include "frmMisc.h"

#include "TextCodec.h"

namespace frmMisc {

std::optional<QString> editTempLoad(const QString &path, QString *error)
{
    std::optional<DecodedText> decoded = TextCodec::readFile(path, error);
    if (!decoded)
        return std::nullopt;
    return decoded->text;
}

} // namespace frmMisc
