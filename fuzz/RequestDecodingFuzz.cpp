// A request body as the local game server decodes it: the form fields, then the device parameter
// and the action token deciphered (with the Base64 step) and the push registration's device info
// (without it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/http/FormBody.h"
#include "server/http/RequestCipher.h"

namespace {

const gameserver::RequestCipher& cipher() {
    static const gameserver::RequestCipher* const instance =
        new gameserver::RequestCipher("FuzzCipherKey-16", "FuzzCipherIv--16");
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto form = gameserver::FormBody::parse(body);
    if (form) {
        for (const char* name : {"device", "action"}) {
            if (const auto value = form->unique(name)) (void)cipher().decipherWithBase64(*value);
        }
        if (const auto info = form->unique("device_info")) (void)cipher().decipher(*info);
    }
    (void)cipher().decipher(body);
    (void)gameserver::RequestCipher::base64Decode(body);
    return 0;
}
