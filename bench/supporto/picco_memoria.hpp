#pragma once
// How much resident memory a step adds at its peak: the kernel's high-water
// mark of this process is brought down to its present size first, so the
// mark read afterwards is the step's own peak.
namespace orvanta::bench {

class PiccoMemoria {
public:
    /// Starts a measurement from the memory resident now, once the memory
    /// the allocator kept from earlier steps was given back.
    void azzera();
    /// Megabytes the peak rose above the start.
    double mb() const;

private:
    long base_kb_ = 0;
};

}  // namespace orvanta::bench
