#pragma once

// Lets the host's inspector list the objects of the active zone (class, id, name, position, HP), once.
void RegisterWorldObjectSource();
