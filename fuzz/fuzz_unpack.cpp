// The packed-lesson reader on any bytes: a damaged pack is refused, never a
// crash or an allocation beyond the input; an accepted one packs back to a
// store that reads the same.
#include "fuzz_check.h"
#include "lesson/content_store.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray packed = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ContentStore store;
    QString error;
    if (!ContentStore::Unpack(packed, &store, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    ContentStore again;
    FUZZ_CHECK(ContentStore::Unpack(store.Pack(), &again, &error));
    FUZZ_CHECK(again == store);
    return 0;
}
