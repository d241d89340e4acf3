// Placeholder translation unit for libraries whose folder holds no code yet.
