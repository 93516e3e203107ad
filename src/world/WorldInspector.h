#pragma once

// Lets the host's inspector list the objects of the active zone (class, id, name, position, HP) and
// find the frame pixel that touches one of them or a point of the ground, once.
void RegisterWorldObjectSource();
