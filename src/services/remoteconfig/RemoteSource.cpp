/*
 * Classifies a source text by its prefix alone, opening neither the file nor the address.
 */
#include "services/remoteconfig/RemoteSource.h"

namespace services {

RemoteSource RemoteSource::Parse(std::string_view text) {
    RemoteSource s;
    if (text.empty()) return s;
    s.location = std::string(text);
    s.kind = (text.starts_with("http://") || text.starts_with("https://")) ? Kind::Url : Kind::File;
    return s;
}

}  // namespace services
