// The setup tool's text form. The first byte chooses what the rest is:
//  even: a configuration file (cut or padded to 600 bytes); shown as text and
//        written back, it must give the same 600 bytes;
//  odd:  a text as a teacher may write it; when it is accepted, the file it
//        gives must survive show -> write unchanged.
#include "fuzz_check.h"
#include "authoring/config_text.h"

#include <QStringDecoder>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    Config_Contents contents;
    if (data[0] % 2 == 0) {
        QByteArray file = rest.left(Config_File_Size);
        file.append(QByteArray(Config_File_Size - file.size(), '\0'));
        QString error;
        FUZZ_CHECK(From_Bytes(file, &contents, &error));
        Config_Contents back;
        Config_Text_Error text_error;
        FUZZ_CHECK(Config_From_Text(Config_To_Text(contents), &back, &text_error));
        FUZZ_CHECK(To_Bytes(back) == file);
        return 0;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(rest);
    if (utf8.hasError())
        return 0;
    Config_Text_Error error;
    if (!Config_From_Text(text, &contents, &error)) {
        FUZZ_CHECK(!error.message.isEmpty());
        FUZZ_CHECK(error.line >= 0);
        return 0;
    }
    const QByteArray written = To_Bytes(contents);
    FUZZ_CHECK(written.size() == Config_File_Size);
    Config_Contents back;
    FUZZ_CHECK(Config_From_Text(Config_To_Text(contents), &back, &error));
    FUZZ_CHECK(To_Bytes(back) == written);
    return 0;
}
