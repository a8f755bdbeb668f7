#pragma once
// What the system's print service answered to the last print job the toolkit handed it. The toolkit's
// print engine sends a finished job to the service when the painter ends, but reports success whatever
// the service says, so a queue that does not accept jobs or a queue that is gone would pass unnoticed.
#include <optional>
#include <string>

class QPrinter;

namespace fluvora {

// The service's refusal of the job just printed on this thread, with its own wording; nothing when the
// service took the job (a paused queue holds it) or when the job went to no queue of the service (a PDF
// or another file, or a system without the service).
std::optional<std::string> PrintServiceRefusal(const QPrinter& printer);

} // namespace fluvora
