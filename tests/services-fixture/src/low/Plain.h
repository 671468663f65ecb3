// A header of the fixture tree that is no service: it mentions "// Service:" only inside a line.
#pragma once
